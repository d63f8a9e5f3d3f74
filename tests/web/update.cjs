// The page kept for work without a network, and its updates, as a user meets
// them on the site as served: the note that the page works offline, a visit
// with the server gone, and new versions taken whole, with a reload in the
// middle of an update too. Only what the page shows and the browser keeps
// (its service worker and caches) is looked at, not the program.
//
//   node update.cjs SITE_DIR SCREENSHOT_DIR
'use strict';

const {execFileSync} = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const {siteDir, shotDir, serve, check, equal, launch, run} = require('./common.cjs');

const saved = 'Калькулятор сохранён и теперь работает и без сети.';
const updated = 'Калькулятор обновлён и по-прежнему работает без сети.';
// The files each new version changes, each with a mark the page shows
// when it has that file.
const changed = ['index.html', 'accessibility.js', 'loader.js', 'lenscalc.js'];

const versionIn = (dir) => fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').match(/const version = '([^']+)'/)[1];
const listIn = (dir) => JSON.parse(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').match(/const files = (\[[^;]*\]);/)[1]);

// The next version of the site, made by make_site.py as the build made the
// site (its arguments, one a line, in MADE_BY), from sources whose changed
// files carry a mark; at the same version or, by default, the next.
const madeBy = fs.readFileSync(process.argv[4], 'utf8').trim().split('\n');
function nextVersion(tag, {sameVersion = false} = {}) {
    const dir = fs.mkdtempSync(path.join(path.dirname(path.resolve(siteDir)), `next-${tag}-`));
    const args = [...madeBy];
    const source = (option, names) => {
        const at = args.indexOf(option) + 1;
        const copy = path.join(dir, 'sources', option.slice(2));
        fs.mkdirSync(copy, {recursive: true});
        for (const name of names) {
            fs.copyFileSync(path.join(args[at], name), path.join(copy, name));
            if (changed.includes(name)) {
                const file = path.join(copy, name);
                if (name.endsWith('.html')) {
                    fs.writeFileSync(file, fs.readFileSync(file, 'utf8')
                        .replace('<head>', `<head>\n<meta name="lenscalc-mark" content="${tag}">`));
                } else {
                    fs.appendFileSync(file, `\n;(window.lenscalcMarks = window.lenscalcMarks || {})['${name}'] = '${tag}';\n`);
                }
            }
        }
        args[at] = copy;
    };
    source('--program', ['lenscalc.js', 'lenscalc.wasm', 'qtloader.js']);
    source('--scripts', ['loader.js', 'accessibility.js', 'sw.js']);
    source('--pages', fs.readdirSync(args[args.indexOf('--pages') + 1]));
    if (!sameVersion) {
        const at = args.indexOf('--version') + 1;
        args[at] = `${args[at]}.${tag}`;
    }
    const site = path.join(dir, 'site');
    execFileSync('python3', [...args, '--site', site]);
    return site;
}

// In front of a server, on the port the page has always had: says what each
// request asked of the browser's cache and whether the worker asked it, and
// can hold some files back until told to let them go.
function relay(port, target, held = []) {
    const requests = [];
    const sockets = new Set();
    let waiting = [];
    const arrivals = [];
    const server = http.createServer((request, response) => {
        requests.push({name: request.url, cacheControl: request.headers['cache-control'] || '',
                       byWorker: /\/sw\.js$/.test(request.headers.referer || '')});
        arrivals.filter(([name]) => request.url.endsWith(name)).forEach(([, resolve]) => resolve());
        const forward = () => {
            const upstream = http.request({host: '127.0.0.1', port: target, path: request.url,
                                           method: request.method, headers: request.headers}, (answer) => {
                response.writeHead(answer.statusCode, answer.headers);
                answer.pipe(response);
            });
            upstream.on('error', () => response.destroy());
            request.pipe(upstream);
        };
        if (waiting && held.some((name) => request.url.endsWith(name))) {
            waiting.push(forward);
        } else {
            forward();
        }
    });
    server.on('connection', (socket) => {
        sockets.add(socket);
        socket.on('close', () => sockets.delete(socket));
    });
    return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve({
        requests,
        // Once the file is asked for.
        arrived: (name) => new Promise((resolve) => {
            arrivals.push([name, resolve]);
            if (requests.some((r) => r.name.endsWith(name))) {
                resolve();
            }
        }),
        release: () => {
            const now = waiting || [];
            waiting = null;
            now.forEach((forward) => forward());
        },
        stop: () => new Promise((done) => {
            for (const socket of sockets) {
                socket.destroy();
            }
            server.close(done);
        }),
    })));
}

const marks = (page) => page.evaluate(() => ({
    'index.html': (document.querySelector('meta[name=lenscalc-mark]') || {}).content,
    ...window.lenscalcMarks,
}));
const everyMark = (tag) => JSON.stringify(Object.fromEntries(changed.map((name) => [name, tag])));
const keptVersions = (page) => page.evaluate(async () =>
    (await caches.keys()).filter((key) => key.startsWith('lenscalc-')).join(' '));
const note = (page) => page.$eval('#banner', (e) => (e.hidden ? '' : e.textContent));

async function waitRunning(page, timeout = 60000) {
    await page.waitForFunction(() => document.documentElement.dataset.state === 'running', {timeout});
}
// Long enough for the page to have said what it says once it runs.
async function noteAfterStart(page) {
    await page.waitForFunction(() => !document.getElementById('banner').hidden, {timeout: 3000}).catch(() => {});
    return note(page);
}
// Until the version on the server has taken over, and the one before has
// gone.
const nextTakenOver = (page, version) => page.waitForFunction(async (name) =>
    (await caches.keys()).filter((key) => key.startsWith('lenscalc-')).join(' ') === name &&
    !!navigator.serviceWorker.controller, {timeout: 30000, polling: 100}, version).then(() => true, () => false);

// A visit once a new version is on the server: the page starts the version
// it keeps at once, whole, and the new one comes in beside it and takes over.
// The relay in front holds back what it was told to (the worker's script,
// the new version's files) until the page runs.
async function visitBringingIn(page, origin, front, label, before, version, {midway} = {}) {
    const started = Date.now();
    await page.goto(origin);
    await waitRunning(page);
    const seconds = (Date.now() - started) / 1000;
    console.log(`note ${label}: the version kept runs after ${seconds.toFixed(1)} s`);
    equal(`${label}: the page runs the version it keeps, every file of it, before it hears of a new one`,
          JSON.stringify(await marks(page)), before);
    if (midway) {
        await midway();
    }
    front.release();
    check(`${label}: the new version comes in and takes over`, await nextTakenOver(page, version));
    equal(`${label}: the page running meanwhile still runs`, await page.evaluate(() =>
        document.documentElement.dataset.state), 'running');
}

// The visit after: the page runs the new version at once, every file of it,
// and says it is kept.
async function updatedVisit(page, origin, label, tag) {
    const started = Date.now();
    await page.goto(origin);
    await waitRunning(page);
    const seconds = (Date.now() - started) / 1000;
    console.log(`note ${label}: the new version runs after ${seconds.toFixed(1)} s`);
    equal(`${label}: every file of the page from the new version`, JSON.stringify(await marks(page)), everyMark(tag));
    equal(`${label}: the note says the new version works offline`, await noteAfterStart(page), updated + 'Понятно');
    await page.screenshot({path: path.join(shotDir, `update-${tag}.png`)});
}

async function main() {
    const site = path.resolve(siteDir);
    const first = await serve(site);
    const origin = `http://localhost:${first.port}/`;
    const browser = await launch('ru-RU');
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 800});
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));

    // The first visit: the version is kept, and the page says so once, when
    // it is.
    await page.goto(origin);
    await waitRunning(page);
    await page.waitForFunction(() => !document.getElementById('banner').hidden, {timeout: 30000}).catch(() => {});
    equal('first visit: the note that the page works offline', await note(page), saved + 'Понятно');
    check('first visit: the note is a polite status', await page.$eval('#banner', (e) =>
        e.getAttribute('role') === 'status' && !e.closest('[role=alert], [aria-live=assertive]')));
    await page.screenshot({path: path.join(shotDir, 'update-first-visit.png')});
    check('first visit: the worker controls the page', await page.evaluate(() => navigator.serviceWorker.controller !== null));
    equal('first visit: its version is kept', await keptVersions(page), versionIn(site));

    // The second visit with the server gone.
    await first.stop();
    const servedBefore = first.served.length;
    await page.goto(origin);
    await waitRunning(page, 30000);
    check('offline: the page runs', true);
    equal('offline: nothing asked of the server', first.served.slice(servedBefore).join(' '), '');
    equal('offline: no note again', await noteAfterStart(page), '');

    // A rebuild at the same version, with files changed: it reaches the
    // browser as any new version does, fetching only its new files, each
    // once; the page it replaces ran whole meanwhile.
    const rebuilt = nextVersion('rebuilt', {sameVersion: true});
    const rebuiltServer = await serve(rebuilt);
    let front = await relay(first.port, rebuiltServer.port, ['/sw.js']);
    await visitBringingIn(page, origin, front, 'same version rebuilt', '{}', versionIn(rebuilt));
    const fresh = listIn(rebuilt).map(([name]) => name)
        .filter((name) => !listIn(site).some(([old]) => old === name));
    equal('same version rebuilt: its new files are the changed ones, by their names',
          fresh.map((name) => name.replace(/\.[0-9a-f]{16}\./, '.')).sort().join(' '),
          changed.filter((name) => name !== 'index.html').sort().join(' '));
    // What the worker asked for (Chromium may also send a page's navigation
    // to the server while the worker starts).
    const fetched = front.requests.filter((r) => r.byWorker);
    equal('same version rebuilt: the worker fetched the page and the new files alone, once each',
          fetched.map((r) => r.name).sort().join(' '), ['/', ...fresh.map((name) => `/${name}`)].sort().join(' '));
    equal('same version rebuilt: the page past the browser\'s cache',
          fetched.filter((r) => r.name === '/' && !/max-age=0|no-cache/.test(r.cacheControl)).length, 0);
    await updatedVisit(page, origin, 'same version rebuilt', 'rebuilt');
    await front.stop();
    await rebuiltServer.stop();

    // A new version, and the page reloaded while it comes in: the page runs
    // the version it keeps, whole, and the new one is taken on the visit
    // after.
    const v2 = nextVersion('v2');
    const second = await serve(v2);
    const v2Program = listIn(v2).find(([name]) => /^lenscalc\..*\.js$/.test(name))[0];
    front = await relay(first.port, second.port, [v2Program]);
    await visitBringingIn(page, origin, front, 'reloaded while it updates', everyMark('rebuilt'), versionIn(v2), {
        midway: async () => {
            await front.arrived(v2Program);
            await page.reload();
            await waitRunning(page);
            equal('reloaded while it updates: every file of the page from the version kept',
                  JSON.stringify(await marks(page)), everyMark('rebuilt'));
        }});
    await updatedVisit(page, origin, 'reloaded while it updates', 'v2');
    await front.stop();
    await second.stop();

    // A page still loading when a new version takes over (held here, its
    // program downloaded, before it starts it, while another page brings the
    // new version in): it says so and loads again, every file from the new
    // version. (The page behind it draws no frames: its waits poll.)
    const v3 = nextVersion('v3');
    const third = await serve(v3);
    front = await relay(first.port, third.port);
    const loading = await browser.newPage();
    loading.on('pageerror', (error) => errors.push(error.message));
    await loading.evaluateOnNewDocument(() => {
        window.loadingLines = JSON.parse(sessionStorage.getItem('lines') || '[]');
        new MutationObserver(() => {
            const line = document.getElementById('message');
            if (line && window.loadingLines.at(-1) !== line.textContent) {
                window.loadingLines.push(line.textContent);
                sessionStorage.setItem('lines', JSON.stringify(window.loadingLines));
            }
        }).observe(document, {subtree: true, childList: true, characterData: true});
        if (sessionStorage.getItem('held')) {
            return;
        }
        sessionStorage.setItem('held', 'yes');
        const instantiate = WebAssembly.instantiate;
        WebAssembly.instantiate = (...args) => new Promise((resolve) => { window.letGo = resolve; })
            .then(() => instantiate(...args));
    });
    await loading.goto(origin);
    await loading.waitForFunction(() => typeof window.letGo === 'function', {timeout: 20000});
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    const takenOver = await nextTakenOver(page, versionIn(v3));
    await loading.evaluate(() => window.letGo && window.letGo());
    await loading.waitForFunction(() => document.documentElement.dataset.state === 'running', {timeout: 30000})
        .catch(() => {});
    const lines = await loading.evaluate(() => window.loadingLines);
    check('loading as it updates: the page says it updates', takenOver && lines.includes('Обновление калькулятора…'), lines);
    equal('loading as it updates: every file of the page from the new version',
          JSON.stringify(await marks(loading)), everyMark('v3'));
    await loading.close();
    await front.stop();
    await third.stop();

    equal('no page errors', errors.join('\n'), '');
    await browser.close();
    for (const dir of [rebuilt, v2, v3]) {
        fs.rmSync(path.dirname(dir), {recursive: true, force: true});
    }
}

run(main);
