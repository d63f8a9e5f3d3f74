// The web build's start against the least Qt Widgets program built the same
// way, in one Chromium, alternating: the time from navigation to the first
// window painted (Qt's first picture on a window's canvas), on a first
// visit and on a repeat visit online (the page kept by its service worker);
// and what a first visit downloads, gzipped as a web server sends it.
// Prints medians and ratios. Any further sites (an earlier build's, say) are
// measured in the same turns.
//
//   node bench/web_startup.cjs SITE BASELINE_SITE [OTHER_SITE...]
//   RUNS=15      more runs, for steadier medians (7 by default)
//   PHONE=1      over a phone's network (1.6 Mbit/s, 150 ms), from a server
//                that sends the site's .br files
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const sites = process.argv.slice(2).map((dir) => path.resolve(dir));
const runs = Number(process.env.RUNS || 7);
const phone = process.env.PHONE === '1';
const puppeteer = require(process.env.LENSCALC_PUPPETEER || 'puppeteer-core');
const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json'};

// Serves gzipped, as web servers do, or the .br beside a file; says what the
// page itself asked for (not its service worker, whose requests come from
// its script).
function serve(dir) {
    const asked = new Set();
    const server = http.createServer((request, response) => {
        let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        if (name.endsWith('/')) {
            name += 'index.html';
        }
        if (!/\/sw\.js$/.test(request.headers.referer || '')) {
            asked.add(name);
        }
        const file = path.join(dir, path.normalize(name));
        fs.readFile(file, (error, data) => {
            if (error) {
                response.writeHead(404);
                response.end();
                return;
            }
            const type = types[path.extname(file)] || 'application/octet-stream';
            if (phone && fs.existsSync(`${file}.br`)) {
                response.writeHead(200, {'Content-Type': type, 'Content-Encoding': 'br'});
                response.end(fs.readFileSync(`${file}.br`));
                return;
            }
            response.writeHead(200, {'Content-Type': type, 'Content-Encoding': 'gzip'});
            response.end(zlib.gzipSync(data, {level: 9}));
        });
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
        resolve({dir, asked, url: `http://localhost:${server.address().port}/`, close: () => server.close()})));
}

// What a first visit asked for, gzipped.
function download(site) {
    return [...site.asked].reduce((sum, name) => {
        const file = path.join(site.dir, path.normalize(name));
        return sum + (fs.existsSync(file) ? zlib.gzipSync(fs.readFileSync(file), {level: 9}).length : 0);
    }, 0);
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

// A first visit in a fresh browser, nothing cached; then, once the page is
// kept, a repeat visit.
async function visits(url) {
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
    if (process.getuid && process.getuid() === 0) {
        args.push('--no-sandbox');
    }
    const browser = await puppeteer.launch({executablePath: process.env.LENSCALC_CHROMIUM || '/usr/bin/chromium',
                                            headless: true, args});
    const page = await browser.newPage();
    await page.setViewport({width: 1024, height: 700});
    if (phone) {
        const cdp = await page.target().createCDPSession();
        await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 150,
            downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8});
    }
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
    const firstDraw = async () => {
        await page.goto(url);
        await page.waitForFunction(() => window.firstDraw !== undefined, {timeout: 120000, polling: 'raf'});
        return page.evaluate(() => window.firstDraw);
    };
    const first = await firstDraw();
    await page.waitForFunction(async () => navigator.serviceWorker.controller !== null &&
        (await caches.keys()).length > 0 && !document.getElementById('banner').hidden, {timeout: 120000});
    const repeat = await firstDraw();
    await browser.close();
    return {first, repeat};
}

async function main() {
    const served = await Promise.all(sites.map(serve));
    const times = served.map(() => ({first: [], repeat: []}));
    for (let i = 0; i < runs; i += 1) {
        for (const [at, site] of served.entries()) {
            const {first, repeat} = await visits(site.url);
            times[at].first.push(first);
            times[at].repeat.push(repeat);
        }
    }
    const sent = served.map(download);
    for (const site of served) {
        site.close();
    }
    const t = times.map((each) => ({first: median(each.first), repeat: median(each.repeat)}));
    const network = phone ? 'on a phone\'s network (1.6 Mbit/s, 150 ms, .br)' : 'on this machine';
    console.log(`first window painted, ${network}, median of ${runs}:`);
    for (const [at, site] of served.entries()) {
        const name = at === 0 ? 'calculator' : at === 1 ? 'baseline' : site.dir;
        console.log(`  ${name}: first visit ${t[at].first.toFixed(0)} ms` +
                    (at > 0 ? ` (calculator ${(t[0].first / t[at].first).toFixed(2)}×)` : '') +
                    `, repeat visit ${t[at].repeat.toFixed(0)} ms` +
                    (at > 0 ? ` (calculator ${(t[0].repeat / t[at].repeat).toFixed(2)}×)` : ''));
    }
    console.log(`sent gzipped on a first visit: calculator ${(sent[0] / 1048576).toFixed(2)} MiB, ` +
                `baseline ${(sent[1] / 1048576).toFixed(2)} MiB, ratio ${(sent[0] / sent[1]).toFixed(2)}`);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
