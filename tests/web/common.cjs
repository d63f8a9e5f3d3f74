// What the page's browser tests share: a static server as any web server
// would serve the site, Debian's Chromium driven by puppeteer-core, the
// checks and their count, and the program on the page as the tests drive it.
//
// Each test is started as  node TEST.cjs SITE_DIR SCREENSHOT_DIR.
'use strict';

const fs = require('fs');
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
    // Who asked, too: the page, or its service worker (whose requests come
    // from the worker's script).
    const requests = [];
    const sockets = new Set();
    const server = http.createServer((request, response) => {
        let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        if (name.endsWith('/')) {
            name += 'index.html';
        }
        served.push(name);
        requests.push({name, byWorker: /\/sw\.js$/.test(request.headers.referer || '')});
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
        requests,
        stop: () => new Promise((done) => {
            for (const socket of sockets) {
                socket.destroy();
            }
            server.close(done);
        }),
    })));
}

// --- Checks ------------------------------------------------------------------
const counts = {passed: 0, failed: 0};
function check(what, ok, detail) {
    if (ok) {
        counts.passed += 1;
        console.log(`ok   ${what}`);
    } else {
        counts.failed += 1;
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

    // The British recommendations' window opened from the main window, 1/3"
    // chosen and "фокус" computed, "зона" too unless told not to: the
    // window, and the windows open before it.
    async openCalculation({zona = true} = {}) {
        await this.choose('KR11');
        const before = await this.windows();
        await this.press('Форма1', 'Кнопка1');
        const window = await this.newWindow(before);
        await this.waitFor(async () => (await this.windows()).find((w) => w.name === 'Форма2' && w.active),
                           'the calculation window active');
        await this.press('Форма2', 'Op1');
        await this.press('Форма2', 'Кнопка1');
        await this.waitFor(async () => (await this.text('Форма2', 'Фокус')).trim() !== '', '"фокус" to show f');
        if (zona) {
            await this.press('Форма2', 'Кнопка2');
            await this.waitFor(async () => (await this.text('Форма2', 'Угол')).trim() !== '',
                               '"зона" to show the angle');
        }
        return {window, before};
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

// Runs a test's checks, then says how many passed and exits with its verdict.
function run(main) {
    main().then(() => {
        console.log(`${counts.passed} passed, ${counts.failed} failed`);
        process.exit(counts.failed === 0 ? 0 : 1);
    }, (error) => {
        console.log(`FAIL ${error.stack}`);
        console.log(`${counts.passed} passed, ${counts.failed + 1} failed`);
        process.exit(1);
    });
}

module.exports = {siteDir, shotDir, serve, check, equal, launch, Program, downloaded, whole, overlap, run};
