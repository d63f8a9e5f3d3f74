// The web build's start against the least Qt Widgets program built the same
// way, in one Chromium, alternating: the time from navigation to the first
// window painted (Qt's first picture on a window's canvas), on a first
// visit; and what a first visit downloads, gzipped as a web server sends it.
// Prints medians and ratios.
//
//   node bench/web_startup.cjs SITE BASELINE_SITE [RUNS]
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const [site, baselineSite, runsText] = process.argv.slice(2);
const runs = Number(runsText || process.env.RUNS || 7);
const puppeteer = require(process.env.LENSCALC_PUPPETEER || 'puppeteer-core');
const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json'};

// Serves gzipped, as web servers do.
function serve(dir) {
    const server = http.createServer((request, response) => {
        let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        if (name.endsWith('/')) {
            name += 'index.html';
        }
        const file = path.join(dir, path.normalize(name));
        fs.readFile(file, (error, data) => {
            if (error) {
                response.writeHead(404);
                response.end();
                return;
            }
            response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                                     'Content-Encoding': 'gzip'});
            response.end(zlib.gzipSync(data, {level: 9}));
        });
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
        resolve({url: `http://localhost:${server.address().port}/`, close: () => server.close()})));
}

// What the page loads before the program runs, gzipped.
function download(dir, name) {
    return ['index.html', 'loader.js', 'icons/lenscalc.svg', `${name}.js`, `${name}.wasm`]
        .reduce((sum, file) => sum + zlib.gzipSync(fs.readFileSync(path.join(dir, file)), {level: 9}).length, 0);
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

async function firstPaint(browser, url) {
    // A fresh profile each time: the first visit, nothing cached.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 1024, height: 700});
    await page.evaluateOnNewDocument(() => {
        // Qt puts each window's picture on a 2D canvas of its own.
        const draw = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function (...args) {
            if (window.firstDraw === undefined) {
                window.firstDraw = performance.now();
            }
            return draw.apply(this, args);
        };
    });
    await page.goto(url);
    await page.waitForFunction(() => window.firstDraw !== undefined, {timeout: 60000, polling: 'raf'});
    const ms = await page.evaluate(() => window.firstDraw);
    await context.close();
    return ms;
}

async function main() {
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
    if (process.getuid && process.getuid() === 0) {
        args.push('--no-sandbox');
    }
    const browser = await puppeteer.launch({executablePath: process.env.LENSCALC_CHROMIUM || '/usr/bin/chromium',
                                            headless: true, args});
    const program = await serve(path.resolve(site));
    const baseline = await serve(path.resolve(baselineSite));
    const times = {program: [], baseline: []};
    for (let i = 0; i < runs; i += 1) {
        times.program.push(await firstPaint(browser, program.url));
        times.baseline.push(await firstPaint(browser, baseline.url));
    }
    await browser.close();
    program.close();
    baseline.close();
    const sent = {program: download(site, 'lenscalc'), baseline: download(baselineSite, 'lenscalc_baseline')};
    const t = {program: median(times.program), baseline: median(times.baseline)};
    console.log(`first window painted (median of ${runs}): calculator ${t.program.toFixed(0)} ms, ` +
                `baseline ${t.baseline.toFixed(0)} ms, ratio ${(t.program / t.baseline).toFixed(2)}`);
    console.log(`sent gzipped on a first visit: calculator ${(sent.program / 1048576).toFixed(2)} MiB, ` +
                `baseline ${(sent.baseline / 1048576).toFixed(2)} MiB, ratio ${(sent.program / sent.baseline).toFixed(2)}`);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
