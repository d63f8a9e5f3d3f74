// The web build as its users meet it: the served page in Debian's Chromium,
// driven by puppeteer-core with real mouse, touch and key events. The program
// draws on a canvas; it tells where its controls are (web_probe.cpp, built
// into the web program).
//
//   node browser.cjs SITE_DIR SCREENSHOT_DIR
//
// CTest starts it through tests/needs.sh, which reports it skipped when
// Chromium or puppeteer-core is missing.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const http = require('http');
const path = require('path');

const [siteDir, shotDir] = process.argv.slice(2);
const chromium = process.env.LENSCALC_CHROMIUM || '/usr/bin/chromium';
const puppeteer = require(process.env.LENSCALC_PUPPETEER || 'puppeteer-core');
fs.mkdirSync(shotDir, {recursive: true});

// --- A static server, as any web server would serve the site ---------------
const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm', '.png': 'image/png', '.svg': 'image/svg+xml',
    '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8',
};
function serve(dir, port = 0) {
    const served = [];
    const sockets = new Set();
    const server = http.createServer((request, response) => {
        let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        if (name.endsWith('/')) {
            name += 'index.html';
        }
        served.push(name);
        const file = path.join(dir, path.normalize(name));
        fs.readFile(file, (error, data) => {
            if (error || !file.startsWith(dir)) {
                response.writeHead(404);
                response.end();
                return;
            }
            response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
            response.end(data);
        });
    });
    server.on('connection', (socket) => {
        sockets.add(socket);
        socket.on('close', () => sockets.delete(socket));
    });
    return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve({
        port: server.address().port,
        served,
        stop: () => new Promise((done) => {
            for (const socket of sockets) {
                socket.destroy();
            }
            server.close(done);
        }),
    })));
}

// --- Checks ------------------------------------------------------------------
let passed = 0;
let failed = 0;
function check(what, ok, detail) {
    if (ok) {
        passed += 1;
        console.log(`ok   ${what}`);
    } else {
        failed += 1;
        console.log(`FAIL ${what}${detail === undefined ? '' : ': ' + JSON.stringify(detail)}`);
    }
}
function equal(what, actual, expected) {
    check(`${what} = ${JSON.stringify(expected)}`, actual === expected, actual);
}

// --- The browser and the program in it ---------------------------------------
async function launch(language, extraArgs = []) {
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                  `--lang=${language}`, `--accept-lang=${language}`, ...extraArgs];
    if (process.getuid && process.getuid() === 0) {
        args.push('--no-sandbox'); // Chromium's sandbox refuses to run as root
    }
    const browser = await puppeteer.launch({
        executablePath: chromium, headless: true, args,
        env: {...process.env, LANGUAGE: language.replace('-', '_'), LANG: `${language.replace('-', '_')}.UTF-8`},
    });
    return browser;
}

class Program {
    constructor(page, touch) {
        this.page = page;
        this.touch = touch;
        this.errors = [];
        page.on('pageerror', (error) => this.errors.push(error.message));
    }

    async open(url) {
        await this.page.goto(url);
        await this.page.waitForFunction(
            () => window.lenscalc && JSON.parse(window.lenscalc.lenscalcWindows()).length > 0,
            {timeout: 60000});
    }

    windows() {
        return this.page.evaluate(() => JSON.parse(window.lenscalc.lenscalcWindows()));
    }

    // A control or menu entry of a window, both by objectName.
    find(window, name) {
        return this.page.evaluate((w, n) => JSON.parse(window.lenscalc.lenscalcProbe(w, n)), window, name);
    }

    async waitFor(predicate, what) {
        for (let i = 0; i < 100; i += 1) {
            const value = await predicate();
            if (value) {
                return value;
            }
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        await this.shoot('web-failure');
        throw new Error(`timed out waiting for ${what}: ${JSON.stringify(await this.windows())}`);
    }

    // Clicks (or taps) the middle of a control or menu entry on the screen.
    async press(window, name) {
        const found = await this.waitFor(async () => {
            const f = await this.find(window, name);
            return f.rect ? f : null;
        }, `${name} of ${window} on the screen`);
        const x = found.rect.x + found.rect.width / 2;
        const y = found.rect.y + found.rect.height / 2;
        const at = await this.onScreen(x, y);
        await this.pressAt(at.x, at.y);
    }

    // Where a point of the page is in the browser's input coordinates (CSS
    // pixels from the corner of what the user sees, zoomed or not), scrolled
    // into view first when it is not: the page may scroll, and the user may
    // have zoomed in and moved the zoomed view.
    async onScreen(x, y) {
        return this.page.evaluate((px, py) => {
            const v = window.visualViewport;
            if (px < v.pageLeft || py < v.pageTop || px >= v.pageLeft + v.width || py >= v.pageTop + v.height) {
                // A mark at the point, brought to the middle of what the user
                // sees: the page scrolls, and so does the zoomed view within it.
                const mark = document.createElement('div');
                mark.style.cssText = `position: absolute; left: ${px}px; top: ${py}px; width: 1px; height: 1px`;
                document.body.appendChild(mark);
                mark.scrollIntoView({block: 'center', inline: 'center'});
                mark.remove();
            }
            return {x: px - v.pageLeft, y: py - v.pageTop};
        }, x, y);
    }

    // Closes a window by the close button of its title bar.
    async closeWindow(name) {
        const window = (await this.windows()).find((w) => w.name === name);
        const at = await this.onScreen(window.frame.x + window.frame.width - 14, window.frame.y + 13);
        await this.pressAt(at.x, at.y);
        await this.settle();
    }

    // Two fingers drawn apart about a point, as a user zooms in.
    async pinch(x, y) {
        const cdp = await this.page.target().createCDPSession();
        const fingers = (apart) => [{x: x - apart, y, id: 1}, {x: x + apart, y, id: 2}];
        await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: fingers(20).slice(0, 1)});
        await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: fingers(20)});
        for (let apart = 24; apart <= 120; apart += 4) {
            await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: fingers(apart)});
        }
        await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
        await cdp.detach();
        await this.settle();
    }

    // One finger drawn from a point by dx, dy.
    async drag(x, y, dx, dy) {
        const cdp = await this.page.target().createCDPSession();
        for (let step = 0; step <= 10; step += 1) {
            await cdp.send('Input.dispatchTouchEvent', {type: step === 0 ? 'touchStart' : 'touchMove',
                touchPoints: [{x: x + dx * step / 10, y: y + dy * step / 10, id: 1}]});
        }
        await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
        await cdp.detach();
        await this.settle();
    }

    async pressAt(x, y) {
        if (this.touch) {
            await this.page.touchscreen.tap(x, y);
        } else {
            await this.page.mouse.move(x, y);
            await this.settle();
            await this.page.mouse.click(x, y, {delay: 30});
        }
        await this.settle();
    }

    // Two frames: Qt has handled the event and painted.
    settle() {
        return this.page.evaluate(() => new Promise((resolve) =>
            setTimeout(() => requestAnimationFrame(() => requestAnimationFrame(resolve)), 100)));
    }

    // Chooses a menu entry the way a user does: the menu, its submenu, the entry.
    async choose(entry) {
        const steps = entry.length === 4 ? ['KR', entry.slice(0, 3), entry] : ['KR', entry];
        for (const step of steps) {
            await this.press('Форма1', step);
        }
    }

    async typeInto(window, name, text) {
        await this.press(window, name);
        await this.page.keyboard.down('Control');
        await this.page.keyboard.press('KeyA');
        await this.page.keyboard.up('Control');
        await this.page.keyboard.type(text);
        await this.settle();
    }

    async text(window, name) {
        return (await this.find(window, name)).text;
    }

    async newWindow(before) {
        const names = new Set(before.map((w) => w.name));
        return this.waitFor(async () => (await this.windows()).find((w) => !names.has(w.name)), 'a new window');
    }

    async shoot(name) {
        await this.settle();
        await this.page.screenshot({path: path.join(shotDir, `${name}.png`)});
    }
}

// The page as a screen reader sees it: Chromium's accessibility tree.
async function accessibleNodes(page) {
    const session = await page.target().createCDPSession();
    const {nodes} = await session.send('Accessibility.getFullAXTree');
    await session.detach();
    return nodes.filter((n) => !n.ignored).map((n) => ({
        role: n.role && n.role.value, name: (n.name && n.name.value) || '',
        value: n.value && n.value.value, node: n.backendDOMNodeId,
    }));
}
// What a screen reader does with a node: its default action (a click), or a
// value typed in.
async function onAccessibleNode(page, node, action, text) {
    const session = await page.target().createCDPSession();
    const {object} = await session.send('DOM.resolveNode', {backendNodeId: node.node});
    await session.send('Runtime.callFunctionOn', {
        objectId: object.objectId, arguments: [{value: action}, {value: text || ''}],
        functionDeclaration: `function (action, text) {
            if (action === 'type') {
                this.focus();
                this.value = text;
                this.dispatchEvent(new InputEvent('input', {bubbles: true, data: text}));
            } else {
                this.click();
            }
        }`,
    });
    await session.detach();
}

// Every file the first visit fetched, gzipped and with brotli, as a server
// would send them.
function downloaded(dir, names) {
    const zlib = require('zlib');
    let gzip = 0;
    let brotli = 0;
    for (const name of new Set(names)) {
        const file = path.join(dir, path.normalize(name));
        if (fs.existsSync(file) && fs.statSync(file).isFile()) {
            const data = fs.readFileSync(file);
            gzip += zlib.gzipSync(data, {level: 9}).length;
            brotli += zlib.brotliCompressSync(data).length;
        }
    }
    return {gzip, brotli};
}

function whole(frame, viewport) {
    return frame.x >= 0 && frame.y >= 0 && frame.x + frame.width <= viewport.width &&
           frame.y + frame.height <= viewport.height;
}
function overlap(a, b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// "фокус" then "зона" in the British recommendations' window, detecting a
// person with a 1/3" sensor: the request installers make most.
async function typicalRequest(program, label, viewport, point) {
    await program.choose('KR11');
    equal(`${label}: the goal line`, await program.text('Форма1', 'Lb1'),
          'Цель - обнаружение человека в соответствии с рекомендациями Британского МВД');
    const before = await program.windows();
    await program.press('Форма1', 'Кнопка1');
    const window = await program.newWindow(before);
    equal(`${label}: OK opens`, window.name, 'Форма2');
    check(`${label}: its caption`, window.title.length > 0, window.title);
    check(`${label}: it lies whole on the page`, whole(window.frame, viewport), window.frame);
    const main = before.find((w) => w.name === 'Форма1');
    check(`${label}: it leaves the main window in reach`, !overlap(window.frame, main.frame),
          [window.frame, main.frame]);
    await program.waitFor(async () => (await program.windows()).find((w) => w.name === 'Форма2' && w.active),
                          'the window active');
    await program.press('Форма2', 'Op1');
    await program.press('Форма2', 'Кнопка1');
    await program.waitFor(async () => (await program.text('Форма2', 'Фокус')).trim() !== '', '"фокус" to show f');
    await program.press('Форма2', 'Кнопка2');
    await program.waitFor(async () => (await program.text('Форма2', 'Угол')).trim() !== '', '"зона" to show the angle');
    const expected = {
        'Фокус': `2${point}1`, 'Рек': 'Рекомендуется   f 2.8 мм', 'Угол': `97${point}6`,
        'ЗонаГ': `22${point}9`, 'ЗонаВ': `17${point}1`, 'КартинкаГ': '2', 'КартинкаВ': '10',
    };
    for (const [name, value] of Object.entries(expected)) {
        equal(`${label}: ${name}`, await program.text('Форма2', name), value);
    }
    return window;
}

async function main() {
    // A web server runs as a user of its own: it reads only what every user may.
    const filesIn = (dir) => fs.readdirSync(dir, {withFileTypes: true}).flatMap((entry) =>
        entry.isDirectory() ? filesIn(path.join(dir, entry.name)) : [path.join(dir, entry.name)]);
    const unreadable = filesIn(path.resolve(siteDir))
        .filter((file) => (fs.statSync(file).mode & 0o004) === 0);
    check('every file of the site is readable by a web server', unreadable.length === 0,
          unreadable.map((file) => path.relative(siteDir, file)));
    const server = await serve(path.resolve(siteDir));
    const origin = `http://localhost:${server.port}/`;
    const desktop = {width: 1024, height: 700};
    const phone = {width: 390, height: 844};

    // Russian, a desktop browser, the mouse: the first visit.
    let browser = await launch('ru-RU');
    let page = await browser.newPage();
    await page.setViewport(desktop);
    // Every line the page shows while it loads, and every tone it starts
    // through Web Audio (the beeps).
    await page.evaluateOnNewDocument(() => {
        window.lenscalcBeeps = 0;
        const start = OscillatorNode.prototype.start;
        OscillatorNode.prototype.start = function (...args) {
            window.lenscalcBeeps += 1;
            return start.apply(this, args);
        };
        window.loadingLines = [];
        new MutationObserver(() => {
            const line = document.getElementById('message');
            if (line && window.loadingLines.at(-1) !== line.textContent) {
                window.loadingLines.push(line.textContent);
            }
        }).observe(document, {subtree: true, childList: true, characterData: true});
    });
    let program = new Program(page, false);
    await program.open(origin);
    equal('ru-RU: the page title', await page.title(), process.env.LENSCALC_TITLE);
    const lines = await page.evaluate(() => window.loadingLines);
    check('ru-RU: a loading line with its progress figure',
          lines.some((line) => /^Загрузка калькулятора: [1-9][0-9]? %$/.test(line)), lines);
    const [main] = await program.windows();
    equal('ru-RU: the main window first', main.name, 'Форма1');
    check('ru-RU: the main window lies whole on the page, its title bar too',
          whole(main.frame, desktop) && main.inner.y > main.frame.y, main);
    // Qt writes the title bars on the page; none of them cuts its title short.
    const titles = await page.evaluate(() => [...document.querySelector('#qt-shadow-container').shadowRoot
        .querySelectorAll('.title-bar .window-name')].map((e) => [e.textContent, e.scrollWidth, e.clientWidth]));
    check('ru-RU: the main window\'s title bar holds its title whole',
          titles.some(([text, needed, has]) => text === process.env.LENSCALC_TITLE && needed <= has), titles);
    await program.shoot('web-Форма1');
    const forma2 = await typicalRequest(program, 'ru-RU', desktop, ',');
    await program.shoot('web-Форма2');

    // A bad input: the notice with its beep, nothing else to click, the
    // results kept; Enter closes it.
    await program.typeInto('Форма2', 'Фокус', 'abc');
    const beeps = () => page.evaluate(() => window.lenscalcBeeps);
    const beepsBefore = await beeps();
    let before = await program.windows();
    await program.press('Форма2', 'Кнопка2');
    let notice = await program.newWindow(before);
    equal('bad input: the notice\'s title', notice.title, 'Ошибка');
    equal('bad input: its text', notice.text, 'Введите цифровые значения данных');
    check('bad input: it is modal and active', notice.modal && notice.active, notice);
    equal('bad input: one beep through Web Audio', await beeps(), beepsBefore + 1);
    check('bad input: the notice lies whole on the page', whole(notice.frame, desktop), notice.frame);
    await program.shoot('web-error');
    for (const [name, value] of Object.entries({'Угол': '97,6', 'ЗонаГ': '22,9', 'КартинкаВ': '10'})) {
        equal(`bad input: ${name} kept`, await program.text('Форма2', name), value);
    }
    await page.keyboard.press('Enter');
    await program.settle();
    equal('bad input: Enter closes the notice', (await program.windows()).length, before.length);

    // Once more; clicks elsewhere do nothing while it is open, its button
    // closes it.
    await program.press('Форма2', 'Кнопка2');
    notice = await program.newWindow(before);
    await program.press('Форма2', 'Кнопка1');
    await program.press('Форма1', 'Справка');
    await program.press('Форма1', 'KR');
    equal('bad input: nothing else opened meanwhile', (await program.windows()).length, before.length + 1);
    equal('bad input: "фокус" did not run meanwhile', await program.text('Форма2', 'Фокус'), 'abc');
    equal('bad input: one beep more', await beeps(), beepsBefore + 2);
    await program.pressAt(notice.inner.x + notice.inner.width - 50, notice.inner.y + notice.inner.height - 22);
    equal('bad input: its OK closes the notice', (await program.windows()).length, before.length);

    // The calculation window moves by its title bar.
    const grab = {x: forma2.frame.x + 60, y: forma2.frame.y + 10};
    await page.mouse.move(grab.x, grab.y);
    await page.mouse.down();
    await page.mouse.move(grab.x + 30, grab.y + 40, {steps: 5});
    await page.mouse.up();
    await program.settle();
    const moved = (await program.windows()).find((w) => w.name === 'Форма2');
    check('the calculation window moves by its title bar',
          moved.frame.x === forma2.frame.x + 30 && moved.frame.y === forma2.frame.y + 40,
          [forma2.frame, moved.frame]);

    // Each other window once, then OK brings an open one to the front.
    for (const [entry, shot] of [['KR2', 'web-Форма3'], ['KR32', 'web-Форма4'], ['KR41', 'web-Форма5']]) {
        await program.choose(entry);
        before = await program.windows();
        await program.press('Форма1', 'Кнопка1');
        const window = await program.newWindow(before);
        check(`${entry}: ${window.name} opens with its caption`, window.title.length > 0, window);
        check(`${entry}: ${window.name} lies whole on the page`, whole(window.frame, desktop), window.frame);
        check(`${entry}: ${window.name} is active`, window.active, window);
        await program.press(window.name, 'Кнопка1');
        await program.waitFor(async () => (await program.text(window.name, 'Фокус')).trim() !== '', 'фокус');
        await program.press(window.name, 'Кнопка2');
        await program.waitFor(async () => (await program.text(window.name, 'Угол')).trim() !== '', 'зона');
        check(`${entry}: no notice for its defaults`, (await program.windows()).length === before.length + 1);
        await program.shoot(shot);
    }
    await program.choose('KR11');
    await program.press('Форма1', 'Кнопка1');
    await program.settle();
    const front = (await program.windows()).find((w) => w.name === 'Форма2');
    check('OK brings the open window to the front, active', front.active, front);

    // The help box, closed with its button.
    before = await program.windows();
    await program.press('Форма1', 'Справка');
    const help = await program.newWindow(before);
    equal('help: the box\'s title', help.title, 'Справка');
    await program.shoot('web-help');
    await program.pressAt(help.inner.x + help.inner.width - 50, help.inner.y + help.inner.height - 22);
    equal('help: its button closes it', (await program.windows()).length, before.length);

    // Closed with Enter, the box gives the focus back to the main window,
    // whose keys then work at once; Alt opens the menu as F10 does.
    await program.press('Форма1', 'Справка');
    await program.newWindow(before);
    await page.keyboard.press('Enter');
    await program.settle();
    const afterHelp = await program.windows();
    equal('help: Enter closes it', afterHelp.length, before.length);
    check('help: the main window is active again', afterHelp.some((w) => w.name === 'Форма1' && w.active), afterHelp);
    const menuOpen = async () => !!(await program.find('Форма1', 'KR1')).rect;
    const leaveMenu = async () => {
        for (let i = 0; i < 3 && await menuOpen(); i += 1) {
            await page.keyboard.press('Escape');
            await program.settle();
        }
        await page.keyboard.press('Escape');
        await program.settle();
    };
    await page.keyboard.press('F10');
    await program.settle();
    check('help: then F10 opens the menu', await menuOpen());
    await leaveMenu();
    await page.keyboard.press('Alt');
    await program.settle();
    await page.keyboard.press('ArrowDown');
    await program.settle();
    check('Alt, then Down, opens the menu', await menuOpen());
    await leaveMenu();
    equal('ru-RU: no page errors', program.errors.join('\n'), '');

    // The second visit with the server gone.
    await page.evaluate(() => navigator.serviceWorker.ready);
    check('the service worker controls the page',
          await page.evaluate(() => navigator.serviceWorker.controller !== null));
    // All the first visit fetched, the service worker's copies too.
    const sizes = downloaded(path.resolve(siteDir), server.served);
    const mib = (bytes) => (bytes / 1048576).toFixed(2);
    console.log(`note the first visit: ${mib(sizes.gzip)} MiB gzipped, ${mib(sizes.brotli)} MiB with brotli`);
    check(`the first visit downloads at most 2.5 MiB gzipped: ${mib(sizes.gzip)}`, sizes.gzip <= 2.5 * 1048576);
    await server.stop();
    const servedBefore = server.served.length;
    program = new Program(page, false);
    await program.open(origin);
    equal('offline: the main window', (await program.windows())[0].name, 'Форма1');
    await typicalRequest(program, 'offline', desktop, ',');
    check('offline: nothing asked of the server', server.served.length === servedBefore);
    await program.shoot('web-offline');

    // A new version on the server: the page goes on with the old one until
    // the new one is there whole, then takes all of it at once.
    const next = fs.mkdtempSync(path.join(os.tmpdir(), 'lenscalc-next-'));
    fs.cpSync(path.resolve(siteDir), next, {recursive: true});
    const hash = (file) => 'sha256-' + crypto.createHash('sha256').update(fs.readFileSync(file)).digest('base64');
    const oldLoader = hash(path.join(next, 'loader.js'));
    fs.appendFileSync(path.join(next, 'loader.js'), '// the next version\n');
    const worker = fs.readFileSync(path.join(next, 'sw.js'), 'utf8');
    const oldVersion = worker.match(/const version = '([^']+)'/)[1];
    fs.writeFileSync(path.join(next, 'sw.js'), worker.replace(oldLoader, hash(path.join(next, 'loader.js')))
        .replace(`'${oldVersion}'`, `'${oldVersion}-next'`));
    const nextServer = await serve(next, server.port);
    program = new Program(page, false);
    await program.open(origin);
    await page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return registration && registration.waiting !== null;
    }, {timeout: 30000});
    await new Promise((resolve) => setTimeout(resolve, 1000));
    check('update: the new version waits while the old one runs', await page.evaluate(async () =>
        (await navigator.serviceWorker.getRegistration()).waiting !== null));
    equal('update: both versions are kept meanwhile', await page.evaluate(async () =>
        (await caches.keys()).join(' ')), `${oldVersion} ${oldVersion}-next`);
    program = new Program(page, false);
    await page.goto(origin);
    await page.waitForFunction(() => navigator.serviceWorker.controller &&
        document.documentElement.dataset.state === 'running', {timeout: 60000});
    equal('update: the new version alone is kept', await page.evaluate(async () =>
        (await caches.keys()).join(' ')), `${oldVersion}-next`);
    check('update: the page runs the new files', await page.evaluate(async () =>
        (await (await fetch('loader.js')).text()).includes('the next version')));
    await nextServer.stop();
    fs.rmSync(next, {recursive: true, force: true});
    await browser.close();

    // English, with a server again: results in English form.
    const again = await serve(path.resolve(siteDir));
    const origin2 = `http://localhost:${again.port}/`;
    browser = await launch('en-US');
    page = await browser.newPage();
    await page.setViewport(desktop);
    program = new Program(page, false);
    await program.open(origin2);
    equal('en-US: the browser\'s language', await page.evaluate(() => navigator.language), 'en-US');
    await typicalRequest(program, 'en-US', desktop, '.');
    await program.shoot('web-Форма2-en-US');
    equal('en-US: no page errors', program.errors.join('\n'), '');

    // A screen reader finds the controls by their names, with the values of
    // the boxes, the menu, and works them.
    let nodes = await accessibleNodes(page);
    const node = (role, name) => nodes.find((n) => n.role === role && n.name === name);
    const fokus = node('button', 'фокус');
    const distance = node('textbox', 'Расстояние до объекта (м)');
    check('screen reader: the button "фокус"', !!fokus, nodes.slice(0, 12));
    check('screen reader: the box "Расстояние до объекта (м)" with its value', distance && distance.value !== undefined, distance);
    equal('screen reader: the result "Значение f (мм)"', (node('textbox', 'Значение f (мм)') || {}).value, '2.1');
    check('screen reader: the menu', nodes.some((n) => n.role === 'menubar') && !!node('menuitem', 'Критерий') &&
          !!node('menuitem', 'Справка'));
    if (fokus && distance) {
        await onAccessibleNode(page, distance, 'type', '20');
        await onAccessibleNode(page, fokus, 'press');
        await program.settle();
        equal('screen reader: typing reaches the box', await program.text('Форма2', 'Расстояние'), '20');
        const f20 = await program.text('Форма2', 'Фокус');
        check('screen reader: "фокус" computes', f20 !== '' && f20 !== '2.1', f20);
        nodes = await accessibleNodes(page);
        equal('screen reader: it hears the new result', (node('textbox', 'Значение f (мм)') || {}).value, f20);
        // The notice, and nothing behind it while it is open.
        before = await program.windows();
        await onAccessibleNode(page, distance, 'type', 'abc');
        await onAccessibleNode(page, fokus, 'press');
        await program.newWindow(before);
        await program.settle();
        nodes = await accessibleNodes(page);
        check('screen reader: the notice with its text', !!node('alertdialog', 'Ошибка') &&
              nodes.some((n) => n.name === 'Введите цифровые значения данных'));
        check('screen reader: the window behind the notice is out of reach', !node('button', 'фокус'));
        await onAccessibleNode(page, nodes.find((n) => n.role === 'button' && /^(OK|ОК)$/.test(n.name)), 'press');
        await program.settle();
        equal('screen reader: its OK closes the notice', (await program.windows()).length, before.length);
    }

    // The last window closed ends the program: the page says so, and its
    // button starts the program again.
    const closedPage = async (label) => {
        await page.waitForFunction(() => document.documentElement.dataset.state !== 'running', {timeout: 5000})
            .catch(() => {});
        await program.settle();
        equal(`${label}: the page says the calculator has closed`,
              await page.$eval('#message', (e) => e.textContent), 'Калькулятор закрыт.');
        const restart = await page.evaluate(() => {
            const button = document.getElementById('restart');
            return !!button && !button.hidden && button.textContent === 'Запустить снова';
        });
        check(`${label}: with a button that starts it again`, restart);
        equal(`${label}: no page errors`, program.errors.join('\n'), '');
        return restart;
    };
    // Starts the program again by the page's button, or by a reload where
    // the page has none, so that the checks after these go on.
    const startAgain = async (restart) => {
        program = new Program(page, false);
        await Promise.all([page.waitForNavigation(), restart ? page.click('#restart') : page.reload()]);
        await page.waitForFunction(() => window.lenscalc && JSON.parse(window.lenscalc.lenscalcWindows()).length > 0,
                                   {timeout: 60000});
    };
    await program.closeWindow('Форма2');
    equal('closing: the other window first leaves the main one', (await program.windows()).map((w) => w.name).join(), 'Форма1');
    await program.closeWindow('Форма1');
    await startAgain(await closedPage('closing the main window last'));
    equal('closing: the button starts the calculator again', (await program.windows())[0].name, 'Форма1');
    await program.choose('KR11');
    before = await program.windows();
    await program.press('Форма1', 'Кнопка1');
    await program.newWindow(before);
    await program.closeWindow('Форма1');
    equal('closing: the main window first leaves the other one', (await program.windows()).map((w) => w.name).join(), 'Форма2');
    await program.press('Форма2', 'Кнопка1');
    await program.waitFor(async () => (await program.text('Форма2', 'Фокус')).trim() !== '', '"фокус" without the main window');
    equal('closing: and it still works', await program.text('Форма2', 'Фокус'), '2.1');
    await program.closeWindow('Форма2');
    await closedPage('closing the main window first');
    await program.shoot('web-closed');
    await browser.close();

    // A phone: 390 × 844, touch only.
    browser = await launch('ru-RU');
    page = await browser.newPage();
    await page.setUserAgent('Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 ' +
                            '(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36');
    await page.setViewport({...phone, isMobile: true, hasTouch: true, deviceScaleFactor: 2});
    program = new Program(page, true);
    await program.open(origin2);
    await program.shoot('web-phone-Форма1');
    await typicalRequest(program, 'phone', phone, ',');
    await program.shoot('web-phone-Форма2');
    await program.press('Форма2', 'Расстояние');
    check('phone: a text box brings up the on-screen keyboard',
          await page.evaluate(() => document.activeElement && document.activeElement.tagName === 'INPUT'));
    equal('phone: a number box brings up the number keys', await page.evaluate(() => document.activeElement.inputMode),
          'decimal');
    await page.keyboard.press('End');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('20');
    await program.settle();
    equal('phone: what the keyboard types reaches the text box', await program.text('Форма2', 'Расстояние'), '20');
    await program.press('Форма2', 'Кнопка2');
    await program.waitFor(async () => (await program.text('Форма2', 'ЗонаГ')) === '45,7', '"зона" at 20 m');
    await program.shoot('web-phone-20m');
    equal('phone: no page errors', program.errors.join('\n'), '');

    // Turned to landscape: the calculation window beside the main one, and
    // the page scrolls to what does not fit, here its lowest rows (the
    // browser's own bars leave 300 of the screen's 390 pixels).
    const landscape = {width: 844, height: 300};
    await page.setViewport({...landscape, isMobile: true, hasTouch: true, deviceScaleFactor: 3});
    await program.settle();
    await program.settle();
    const turned = await program.windows();
    const tMain = turned.find((w) => w.name === 'Форма1');
    const tCalc = turned.find((w) => w.name === 'Форма2');
    check('landscape: the calculation window goes beside the main one',
          tCalc.frame.x >= tMain.frame.x + tMain.frame.width && tCalc.frame.x + tCalc.frame.width <= landscape.width &&
          tCalc.frame.y < tMain.frame.y + tMain.frame.height, [tMain.frame, tCalc.frame]);
    const extent = await page.evaluate(() => ({width: document.documentElement.scrollWidth,
                                              height: document.documentElement.scrollHeight}));
    check('landscape: the page scrolls to all of it',
          tCalc.frame.x + tCalc.frame.width <= extent.width && tCalc.frame.y + tCalc.frame.height <= extent.height,
          [tCalc.frame, extent]);
    await program.shoot('web-landscape');
    // Turned, the phone's resolution changed: each window is drawn anew at
    // it, its canvas as many pixels as it shows, not one of the old size
    // stretched (the main window's caption half again too big, and cut off).
    const canvases = await page.evaluate(() => [...document.querySelector('#qt-shadow-container').shadowRoot
        .querySelectorAll('.qt-window canvas')].map((c) => [c.width, c.height,
        Math.round(c.getBoundingClientRect().width * devicePixelRatio),
        Math.round(c.getBoundingClientRect().height * devicePixelRatio)]));
    check('landscape: every window drawn at the phone\'s new resolution',
          canvases.length >= 2 && canvases.every(([w, h, cw, ch]) => w === cw && h === ch), canvases);
    await program.press('Форма2', 'Расстояние');
    await page.keyboard.press('End');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('25');
    await program.settle();
    await program.press('Форма2', 'Кнопка2');
    await program.waitFor(async () => !['', '45,7'].includes(await program.text('Форма2', 'ЗонаГ')), '"зона" at 25 m');
    check('landscape: its lowest row works', (await program.text('Форма2', 'ЗонаГ')) !== '45,7');
    await program.shoot('web-landscape-scrolled');

    // The page lets the user zoom: two fingers over a window zoom it, one
    // finger there is the program's; on the zoomed page the taps on the
    // enlarged controls still hit them.
    check('phone: the page lets the user zoom', await page.$eval('meta[name=viewport]',
          (m) => !/user-scalable\s*=\s*(no|0)|maximum-scale\s*=\s*1(\.0*)?(\D|$)/.test(m.content)));
    await page.evaluate(() => window.scrollTo(0, 0));
    const okButton = await program.find('Форма1', 'Кнопка1');
    await program.pinch(okButton.rect.x + okButton.rect.width / 2, okButton.rect.y + okButton.rect.height / 2);
    const scale = await page.evaluate(() => window.visualViewport.scale);
    check('phone: two fingers over a window zoom in', scale > 1.5, scale);
    // A finger drawn over a window is the program's: the zoomed view stays.
    const view = () => page.evaluate(() => [window.visualViewport.pageLeft, window.visualViewport.pageTop]);
    const okAt = await program.onScreen(okButton.rect.x + okButton.rect.width / 2, okButton.rect.y + okButton.rect.height / 2);
    const viewBefore = await view(); // once the button is in view
    await program.drag(okAt.x, okAt.y, -8, -8);
    equal('phone: a finger drawn over a window leaves the zoomed view', JSON.stringify(await view()), JSON.stringify(viewBefore));
    // The tap, on the page zoomed 2× from its corner, as the browser's zoom
    // leaves it.
    await page.evaluate(() => window.scrollTo(0, 0));
    const cdp = await page.target().createCDPSession();
    await cdp.send('Emulation.setPageScaleFactor', {pageScaleFactor: 2});
    await cdp.detach();
    await program.settle();
    await program.press('Форма1', 'KR');
    // Qt draws the menu at the zoomed page's resolution: on a slow machine
    // that may take longer than a frame or two.
    let menuShown = false;
    for (let i = 0; i < 50 && !menuShown; i += 1) {
        menuShown = !!(await program.find('Форма1', 'KR1')).rect;
        if (!menuShown) {
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
    }
    check('phone: a tap on the zoomed page hits its control', menuShown,
          await page.evaluate(() => [window.visualViewport.scale, window.visualViewport.pageLeft, window.visualViewport.pageTop]));
    await program.shoot('web-phone-zoomed');
    equal('phone: no page errors after all', program.errors.join('\n'), '');
    await browser.close();

    // From a plain http:// address elsewhere than this machine the program
    // runs, and the page says it will not start without a network.
    browser = await launch('ru-RU', ['--host-resolver-rules=MAP lenscalc.test 127.0.0.1']);
    page = await browser.newPage();
    program = new Program(page, false);
    await program.open(`http://lenscalc.test:${again.port}/`);
    check('plain http: the program runs', (await program.windows()).length === 1);
    check('plain http: the page says it needs the network',
          await page.$eval('#banner', (e) => !e.hidden && e.textContent.includes('без сети она не откроется')));
    await page.screenshot({path: path.join(shotDir, 'web-plain-http.png')});
    await page.click('#banner-close');
    check('plain http: the note closes', await page.$eval('#banner', (e) => e.hidden));
    await browser.close();

    // Qt draws the windows on 2D canvases: a browser without WebGL runs
    // the program too, and computes with it.
    browser = await launch('ru-RU', ['--disable-webgl']);
    page = await browser.newPage();
    await page.setViewport(desktop);
    program = new Program(page, false);
    await program.open(origin2);
    check('no WebGL: the browser has none', await page.evaluate(() =>
        !document.createElement('canvas').getContext('webgl')));
    await typicalRequest(program, 'no WebGL', desktop, ',');
    equal('no WebGL: no page errors', program.errors.join('\n'), '');
    await browser.close();

    // Opened from a file, the page says how to serve it.
    browser = await launch('ru-RU', ['--allow-file-access-from-files']);
    page = await browser.newPage();
    await page.goto('file://' + path.resolve(siteDir, 'index.html'));
    await page.waitForFunction(() => document.documentElement.dataset.state === 'error', {timeout: 20000});
    equal('file://: the message', await page.$eval('#message', (e) => e.textContent),
          'Калькулятор не запускается из файла.');
    await page.screenshot({path: path.join(shotDir, 'web-file.png')});
    await browser.close();
    await again.stop();

    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
    console.log(`FAIL ${error.stack}`);
    console.log(`${passed} passed, ${failed + 1} failed`);
    process.exit(1);
});
