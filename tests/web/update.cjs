// The page kept for work without a network, and its updates, as a user meets
// them on the site as served: the note that the page works offline, a visit
// with the server gone, and new versions taken whole, with a reload in the
// middle of an update too. Only what the page shows and the browser keeps
// (its service worker and caches) is looked at, not the program.
//
//   node update.cjs SITE_DIR SCREENSHOT_DIR
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const {siteDir, shotDir, serve, check, equal, launch, run} = require('./common.cjs');

const saved = 'Калькулятор сохранён и теперь работает и без сети.';
const updated = 'Калькулятор обновлён и по-прежнему работает без сети.';
// The files each new version changes, each with a mark the page shows
// when it has that file.
const changed = ['index.html', 'accessibility.js', 'loader.js', 'lenscalc.js'];

const hash = (file) => 'sha256-' + crypto.createHash('sha256').update(fs.readFileSync(file)).digest('base64');
const versionIn = (dir) => fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').match(/const version = '([^']+)'/)[1];

// The next version of a site: a copy with its changed files marked, their
// hashes and the version's name in the worker made anew, as make_site.py
// would make them; or a rebuild that keeps the version's name.
function nextVersion(from, tag, {sameName = false} = {}) {
    const dir = fs.mkdtempSync(path.join(path.dirname(from), `next-${tag}-`));
    fs.cpSync(from, dir, {recursive: true});
    let worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
    const version = versionIn(dir);
    for (const name of changed) {
        const file = path.join(dir, name);
        const before = hash(file);
        if (name.endsWith('.html')) {
            fs.writeFileSync(file, fs.readFileSync(file, 'utf8')
                .replace('<head>', `<head>\n<meta name="lenscalc-mark" content="${tag}">`));
        } else {
            fs.appendFileSync(file, `\n;(window.lenscalcMarks = window.lenscalcMarks || {})['${name}'] = '${tag}';\n`);
        }
        worker = worker.replaceAll(before, hash(file));
    }
    fs.writeFileSync(path.join(dir, 'sw.js'), sameName ? worker : worker.replace(`'${version}'`, `'${version}-${tag}'`));
    return dir;
}

// In front of a server, on the port the page has always had: says what each
// request asked of the browser's cache, and can keep some files back a while.
function relay(port, target, slowFiles = [], slowness = 2000) {
    const requests = [];
    const sockets = new Set();
    const server = http.createServer((request, response) => {
        requests.push({name: request.url, cacheControl: request.headers['cache-control'] || '',
                       script: request.headers['service-worker'] === 'script'});
        const forward = () => {
            const upstream = http.request({host: '127.0.0.1', port: target, path: request.url,
                                           method: request.method, headers: request.headers}, (answer) => {
                response.writeHead(answer.statusCode, answer.headers);
                answer.pipe(response);
            });
            upstream.on('error', () => response.destroy());
            request.pipe(upstream);
        };
        setTimeout(forward, slowFiles.some((name) => request.url.endsWith(name)) ? slowness : 0);
    });
    server.on('connection', (socket) => {
        sockets.add(socket);
        socket.on('close', () => sockets.delete(socket));
    });
    return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve({
        requests,
        stop: () => new Promise((done) => {
            for (const socket of sockets) {
                socket.destroy();
            }
            server.close(done);
        }),
    })));
}

// What the page shows on its status line, each new text once, while it loads.
function watchMessages(page) {
    const seen = [];
    let on = true;
    (async () => {
        while (on) {
            const text = await page.$eval('#message', (e) => e.textContent).catch(() => null);
            if (text !== null && seen[seen.length - 1] !== text) {
                seen.push(text);
            }
            await new Promise((resolve) => setTimeout(resolve, 20));
        }
    })();
    return () => {
        on = false;
        return seen;
    };
}

const marks = (page) => page.evaluate(() => ({
    'index.html': (document.querySelector('meta[name=lenscalc-mark]') || {}).content,
    ...window.lenscalcMarks,
}));
const everyMark = (tag) => JSON.stringify(Object.fromEntries(changed.map((name) => [name, tag])));
const keptVersions = (page) => page.evaluate(async () =>
    (await caches.keys()).filter((key) => key.startsWith('lenscalc-')).join(' '));
// The files of a site's version the page gets otherwise than that version
// has them.
const notOfCopy = (page, site) => page.evaluate(async (files) => {
    const differ = [];
    for (const [name, integrity] of files) {
        const digest = await crypto.subtle.digest('SHA-256', await (await fetch(name)).arrayBuffer());
        if (`sha256-${btoa(String.fromCharCode(...new Uint8Array(digest)))}` !== integrity) {
            differ.push(name);
        }
    }
    return differ.join(' ');
}, JSON.parse(fs.readFileSync(path.join(site, 'sw.js'), 'utf8').match(/const files = (\[[^;]*\]);/)[1]));
const note = (page) => page.$eval('#banner', (e) => (e.hidden ? '' : e.textContent));

async function waitRunning(page, timeout = 60000) {
    await page.waitForFunction(() => document.documentElement.dataset.state === 'running', {timeout});
}
// Long enough for the page to have said what it says once it runs.
async function noteAfterStart(page) {
    await page.waitForFunction(() => !document.getElementById('banner').hidden, {timeout: 3000}).catch(() => {});
    return note(page);
}

// A visit once a new version is on the server: the time until the page runs
// it, every file of the page from it, the old version gone.
async function updatingVisit(page, origin, label, tag, version, midway) {
    const stopWatching = watchMessages(page);
    const started = Date.now();
    await page.goto(origin);
    if (midway) {
        await midway();
    }
    let runs = true;
    await page.waitForFunction((mark) => document.documentElement.dataset.state === 'running' &&
        (document.querySelector('meta[name=lenscalc-mark]') || {}).content === mark, {timeout: 45000}, tag)
        .catch(() => { runs = false; });
    const seconds = (Date.now() - started) / 1000;
    const messages = stopWatching();
    console.log(`note ${label}: the new version runs after ${seconds.toFixed(1)} s; the page said ` +
                JSON.stringify(messages));
    check(`${label}: the page runs the new version, in 10 s at most: ${seconds.toFixed(1)} s`,
          runs && seconds <= 10, await marks(page));
    equal(`${label}: every file of the page from the new version`, JSON.stringify(await marks(page)), everyMark(tag));
    check(`${label}: the page said it updates`, messages.includes('Обновление калькулятора…'), messages);
    equal(`${label}: the new version alone is kept`, await keptVersions(page), version);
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

    // A rebuild under the same version's name, with files changed, opened in
    // a second tab: the cache of that name is the one the running page runs
    // from, and the rebuild gets nothing into it that the page has. The
    // running page, and the page reloaded, get every file of their copy.
    const rebuilt = nextVersion(site, 'rebuilt', {sameName: true});
    const rebuiltServer = await serve(rebuilt);
    let front = await relay(first.port, rebuiltServer.port);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => {
        registration.addEventListener('updatefound', () => { window.rebuildFound = true; });
    }));
    const other = await browser.newPage();
    await other.goto(origin);
    await waitRunning(other);
    await other.close();
    const rebuildFound = await page.evaluate(() => window.rebuildFound === true);
    const running = await notOfCopy(page, site);
    await page.reload();
    await waitRunning(page);
    const reloaded = JSON.stringify(await marks(page));
    check('same version rebuilt: the running page, and the page reloaded, get every file of their copy',
          rebuildFound && running === '' && reloaded === '{}', {rebuildFound, running, reloaded});
    await front.stop();
    await rebuiltServer.stop();

    // A new version on the server, taken on the next visit; the worker takes
    // every file from the server, past the browser's cache, or from the
    // version it replaces.
    const v2 = nextVersion(site, 'v2');
    const second = await serve(v2);
    front = await relay(first.port, second.port);
    await updatingVisit(page, origin, 'update', 'v2', versionIn(v2));
    const fetched = front.requests.filter((r) => !r.script && r.name !== '/sw.js');
    equal('update: the worker fetched the changed files alone',
          fetched.map((r) => r.name).sort().join(' '), ['/', ...changed.map((name) => `/${name}`)].sort().join(' '));
    equal('update: each past the browser\'s cache',
          fetched.filter((r) => !/max-age=0|no-cache/.test(r.cacheControl)).map((r) => r.name).join(' '), '');
    await front.stop();
    await second.stop();

    // Reloaded while the new version is still on its way.
    const v3 = nextVersion(v2, 'v3');
    const third = await serve(v3);
    front = await relay(first.port, third.port, ['/lenscalc.js']);
    await updatingVisit(page, origin, 'reloaded while it updates', 'v3', versionIn(v3), async () => {
        await page.waitForFunction(() => document.getElementById('message').textContent === 'Обновление калькулятора…',
                                   {timeout: 10000}).catch(() => {});
        await page.reload();
    });
    await front.stop();

    // Reloaded at the moment the page asks the new version to take over:
    // the reloaded page goes to the old worker, which Chromium then keeps
    // until it has idled for 30 s. The page runs meanwhile, one version whole.
    const v4 = nextVersion(v3, 'v4');
    const fourth = await serve(v4);
    front = await relay(first.port, fourth.port);
    const hook = await page.evaluateOnNewDocument(() => {
        const post = ServiceWorker.prototype.postMessage;
        ServiceWorker.prototype.postMessage = function (message, ...rest) {
            post.call(this, message, ...rest);
            if (message === 'take-over' && !sessionStorage.getItem('reloaded')) {
                sessionStorage.setItem('reloaded', 'yes');
                location.reload();
            }
        };
    });
    const started = Date.now();
    await page.goto(origin);
    let runs = true;
    await page.waitForFunction(() => document.documentElement.dataset.state === 'running' &&
        sessionStorage.getItem('reloaded') === 'yes', {timeout: 45000}).catch(() => { runs = false; });
    const seconds = (Date.now() - started) / 1000;
    const got = JSON.stringify(await marks(page));
    console.log(`note reloaded as it takes over: the page runs after ${seconds.toFixed(1)} s, with ${got}`);
    check(`reloaded as it takes over: the page runs in 10 s at most: ${seconds.toFixed(1)} s`, runs && seconds <= 10);
    check('reloaded as it takes over: every file of the page from one version',
          got === everyMark('v3') || got === everyMark('v4'), got);
    await page.removeScriptToEvaluateOnNewDocument(hook.identifier);
    await front.stop();
    await third.stop();
    await fourth.stop();

    equal('no page errors', errors.join('\n'), '');
    await browser.close();
    for (const dir of [rebuilt, v2, v3, v4]) {
        fs.rmSync(dir, {recursive: true, force: true});
    }
}

run(main);
