// The program on a phone, as its users meet it there: fingers on the title
// bars of the windows, and the phone turned to landscape and back.
//
//   node phone.cjs SITE_DIR SCREENSHOT_DIR
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {siteDir, shotDir, serve, check, equal, launch, Program, run} = require('./common.cjs');

const portrait = {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2};
const landscape = {width: 844, height: 300, isMobile: true, hasTouch: true, deviceScaleFactor: 3};

async function phonePage(browser) {
    const page = await browser.newPage();
    await page.setUserAgent('Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 ' +
                            '(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36');
    await page.setViewport(portrait);
    return page;
}

async function frameOf(program, name) {
    const window = (await program.windows()).find((w) => w.name === name);
    return window && window.frame;
}

// A phone's page with the calculation window open.
async function calculationOnPhone(browser, origin) {
    const page = await phonePage(browser);
    const program = new Program(page, true);
    await program.open(origin);
    await program.openCalculation();
    return {page, program};
}

// A finger drawn along a window's title bar: the window's frame before and
// after.
async function dragTitleBar(program, name, dx, dy) {
    const before = await frameOf(program, name);
    const grab = await program.onScreen(before.x + 60, before.y + 10);
    await program.drag(grab.x, grab.y, dx, dy);
    return [before, await frameOf(program, name)];
}

// A finger held on a point for a while, then lifted.
async function hold(page, at, ms) {
    const cdp = await page.target().createCDPSession();
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: at.x, y: at.y, id: 1}]});
    await new Promise((resolve) => setTimeout(resolve, ms));
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await cdp.detach();
}

// The pixels of a screenshot (8-bit RGB or RGBA, not interlaced, as
// Chromium writes them), as RGBA.
function decodePng(png) {
    let width = 0;
    let height = 0;
    let channels = 0;
    const data = [];
    for (let at = 8; at < png.length;) {
        const length = png.readUInt32BE(at);
        const type = png.toString('latin1', at + 4, at + 8);
        const body = png.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            if (body[8] !== 8 || body[12] !== 0 || ![2, 6].includes(body[9])) {
                throw new Error(`a screenshot in a form this test does not read: ${body.toString('hex')}`);
            }
            channels = body[9] === 6 ? 4 : 3;
        } else if (type === 'IDAT') {
            data.push(body);
        }
        at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y += 1) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const out = rows.subarray(y * stride, (y + 1) * stride);
        const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
        for (let i = 0; i < stride; i += 1) {
            const a = i >= channels ? out[i - channels] : 0;
            const b = up[i];
            const c = i >= channels ? up[i - channels] : 0;
            let predicted = 0;
            if (filter === 1) {
                predicted = a;
            } else if (filter === 2) {
                predicted = b;
            } else if (filter === 3) {
                predicted = (a + b) >> 1;
            } else if (filter === 4) {
                const p = a + b - c;
                const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
                predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            out[i] = (line[i] + predicted) & 0xff;
        }
    }
    const rgba = Buffer.alloc(width * height * 4, 0xff);
    for (let p = 0; p < width * height; p += 1) {
        rows.copy(rgba, p * 4, p * channels, p * channels + 3);
    }
    return {width, height, rgba};
}

// A window as the user sees it, kept as a file too.
async function picture(program, name, shot) {
    await program.settle();
    const frame = await frameOf(program, name);
    const png = await program.page.screenshot({clip: frame, captureBeyondViewport: false});
    fs.writeFileSync(path.join(shotDir, `${shot}.png`), png);
    return {frame, ...decodePng(Buffer.from(png))};
}

// How many pixels of two pictures of a window differ by more than a little
// (anti-aliasing, the blend of a caret), out of those outside a rectangle
// of the window (CSS pixels from its corner) where a difference is fair.
function differing(before, after, fair) {
    if (before.width !== after.width || before.height !== after.height) {
        return {differ: before.width * before.height, of: before.width * before.height, sizes: true};
    }
    const scale = before.width / before.frame.width;
    let differ = 0;
    let of = 0;
    for (let y = 0; y < before.height; y += 1) {
        for (let x = 0; x < before.width; x += 1) {
            if (x >= fair.x * scale && x < (fair.x + fair.width) * scale &&
                y >= fair.y * scale && y < (fair.y + fair.height) * scale) {
                continue;
            }
            of += 1;
            const i = (y * before.width + x) * 4;
            if (Math.max(Math.abs(before.rgba[i] - after.rgba[i]), Math.abs(before.rgba[i + 1] - after.rgba[i + 1]),
                         Math.abs(before.rgba[i + 2] - after.rgba[i + 2])) > 40) {
                differ += 1;
            }
        }
    }
    return {differ, of};
}

async function main() {
    const server = await serve(path.resolve(siteDir));
    const origin = `http://localhost:${server.port}/`;
    const browser = await launch('ru-RU');

    // Fingers on the title bars: a window moves by its title bar, and its ×
    // closes it, to a short tap and to a finger held a little.
    let {page, program} = await calculationOnPhone(browser, origin);
    const [start, moved] = await dragTitleBar(program, 'Форма2', 0, 100);
    check('phone: a finger drawn down the title bar by 100 px moves the window with it',
          moved.x === start.x && moved.y === start.y + 100, [start, moved]);
    await program.shoot('phone-moved');
    const closes = [
        ['a tap on the × of the calculation window closes it', 'Форма2', async (at) => page.touchscreen.tap(at.x, at.y)],
        ['a finger held 150 ms on the × of the main window closes it', 'Форма1', async (at) => hold(page, at, 150)],
    ];
    for (const [what, name, touch] of closes) {
        const frame = await frameOf(program, name);
        await touch(await program.onScreen(frame.x + frame.width - 14, frame.y + 13));
        await program.settle();
        const left = (await program.windows()).map((w) => w.name);
        check(`phone: ${what}`, !left.includes(name), left);
    }
    await page.waitForFunction(() => document.documentElement.dataset.state !== 'running', {timeout: 5000})
        .catch(() => {});
    equal('phone: the last window closed, the page says the calculator has closed',
          await page.$eval('#message', (e) => e.textContent), 'Калькулятор закрыт.');
    equal('phone: no page errors with the title bars', program.errors.join('\n'), '');
    await page.close();

    // A window drawn past the page's right edge widens the page; a window
    // opened next still opens where the phone shows it.
    ({page, program} = await calculationOnPhone(browser, origin));
    const [, pastEdge] = await dragTitleBar(program, 'Форма2', 370, 0);
    check('phone: a window drawn past the right edge goes there', pastEdge.x + pastEdge.width > portrait.width, pastEdge);
    await page.evaluate(() => window.scrollTo(0, 0));
    await program.choose('KR2');
    const opened = await program.windows();
    await program.press('Форма1', 'Кнопка1');
    const next = await program.newWindow(opened);
    check(`phone: then ${next.name} opens on the phone's screen`, next.frame.x >= 0 &&
          next.frame.x + next.frame.width <= portrait.width, next.frame);
    await page.close();

    // Turned to landscape and back: the calculation window, once a tap in a
    // box has repainted the box, looks as it did before the turn; only the
    // box itself, its caret, may differ. The box has the focus in both
    // pictures, so that no focus frame moves elsewhere.
    ({page, program} = await calculationOnPhone(browser, origin));
    await program.press('Форма2', 'Расстояние');
    // Qt types through an <input> of its own, put at the caret: by a box
    // near the right edge it once reached past the page, and the page,
    // wider than the phone, came back from landscape zoomed out.
    const pageWidth = () => page.evaluate(() => document.documentElement.scrollWidth);
    equal('phone: a tap in a box by the right edge leaves the page as wide as the phone',
          await pageWidth(), portrait.width);
    const before = await picture(program, 'Форма2', 'phone-turn-before');
    await page.setViewport(landscape);
    await program.settle();
    await program.settle();
    await program.shoot('phone-turn-landscape');
    await page.setViewport(portrait);
    await program.settle();
    await program.settle();
    const back = await picture(program, 'Форма2', 'phone-turn-back');
    const view = await page.evaluate(() => ({scale: window.visualViewport.scale, width: document.documentElement.scrollWidth}));
    check('turned and back: the page is at its own scale and width again',
          view.scale === 1 && view.width === portrait.width, view);
    await program.press('Форма2', 'Расстояние');
    const tapped = await picture(program, 'Форма2', 'phone-turn-tapped');
    const box = (await program.find('Форма2', 'Расстояние')).rect;
    // The box with its frame, from the window's corner.
    const fair = {x: box.x - tapped.frame.x - 2, y: box.y - tapped.frame.y - 2,
                  width: box.width + 4, height: box.height + 4};
    for (const [when, after] of [['back in portrait', back], ['then a tap in Расстояние', tapped]]) {
        const {differ, of, sizes} = differing(before, after, fair);
        console.log(`note turned and ${when}: ${differ} of ${of} pixels outside the box differ`);
        check(`turned and ${when}: the calculation window looks as before the turn, but for the box`,
              !sizes && differ <= of / 1000, {differ, of, before: before.frame, after: after.frame});
    }
    equal('turned and back: "Расстояние" keeps its value', await program.text('Форма2', 'Расстояние'), '10');
    equal('turned and back: no page errors', program.errors.join('\n'), '');
    await browser.close();
    await server.stop();
}

run(main);
