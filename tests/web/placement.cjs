// Where the calculation windows open on the page: beside the main window,
// wherever the user has put it, on a desktop's page and on a phone's, in
// several orders, and again after one has closed. Each lies whole on the page
// (on a phone the page may grow downwards, never sideways), none exactly on
// another, none over the main window's title and menu bars, the first clear
// of the main window.
//
//   node placement.cjs SITE_DIR SCREENSHOT_DIR
'use strict';

const path = require('path');
const {siteDir, serve, check, launch, Program, overlap, run} = require('./common.cjs');

const windowOf = {KR11: 'Форма2', KR2: 'Форма3', KR31: 'Форма4', KR41: 'Форма5'};
const forwards = ['KR11', 'KR2', 'KR31', 'KR41'];
const backwards = [...forwards].reverse();

const desktop = {width: 1024, height: 700};
const phone = {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2};

function text(frame) {
    return `${frame.x},${frame.y} ${frame.width}x${frame.height}`;
}

// Opens each entry's window in turn, and one of them again after closing it,
// checking each as it opens.
async function openAll(program, label, viewport, entries) {
    const page = program.page;
    const main = (await program.windows()).find((w) => w.name === 'Форма1');
    const menu = await program.find('Форма1', 'KR');
    const bars = {x: main.frame.x, y: main.frame.y, width: main.frame.width,
                  height: menu.rect.y + menu.rect.height - main.frame.y};
    const opened = [];
    const opens = async (entry) => {
        const name = windowOf[entry];
        await program.choose(entry);
        await program.press('Форма1', 'Кнопка1');
        const window = await program.waitFor(async () =>
            (await program.windows()).find((w) => w.name === name && w.active), `${name} active`);
        await program.settle();
        const all = await program.windows();
        const frame = all.find((w) => w.name === name).frame;
        const others = all.filter((w) => w.name !== name && w.frame);
        const seen = `${name} ${text(frame)} beside ${text(main.frame)}; open: ` +
                     others.map((w) => `${w.name} ${text(w.frame)}`).join('; ');
        const extent = await page.evaluate(() => document.documentElement.scrollWidth);
        check(`${label}: ${name} lies within the page's width, which stays the page's`,
              frame.x >= 0 && frame.y >= 0 && frame.x + frame.width <= viewport.width &&
              extent <= viewport.width, `${seen}; the page ${extent} wide`);
        if (!viewport.isMobile) {
            check(`${label}: ${name} lies whole on the page`, frame.y + frame.height <= viewport.height, seen);
        }
        check(`${label}: ${name} lies on no other window`,
              others.every((w) => w.frame.x !== frame.x || w.frame.y !== frame.y), seen);
        check(`${label}: ${name} leaves the main window's title and menu bars in reach`,
              !overlap(frame, bars), seen);
        if (opened.length === 0) {
            check(`${label}: ${name}, the first, leaves the main window in reach`, !overlap(frame, main.frame), seen);
        }
        opened.push(name);
        return window;
    };
    for (const entry of entries) {
        await opens(entry);
    }
    await program.closeWindow(windowOf[entries[1]]);
    await opens(entries[1]);
}

// The page anew, the main window dragged by its title bar to `where`.
async function scenario(browser, origin, viewport, where, entries) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    const program = new Program(page, Boolean(viewport.hasTouch));
    await program.open(origin);
    await program.settle();
    const [main] = await program.windows();
    const target = where(main.frame, viewport);
    if (target.x !== main.frame.x || target.y !== main.frame.y) {
        const grab = {x: main.frame.x + 60, y: main.frame.y + 10};
        await page.mouse.move(grab.x, grab.y);
        await page.mouse.down();
        await page.mouse.move(grab.x + target.x - main.frame.x, grab.y + target.y - main.frame.y, {steps: 8});
        await page.mouse.up();
        await program.settle();
    }
    const label = `${viewport.width}x${viewport.height}, the main window at ${target.x},${target.y}`;
    await openAll(program, label, viewport, entries);
    check(`${label}: no page errors`, program.errors.length === 0, program.errors);
    await page.close();
}

async function main() {
    const server = await serve(path.resolve(siteDir));
    const origin = `http://localhost:${server.port}/`;
    const browser = await launch('ru-RU');
    const start = (frame) => ({x: frame.x, y: frame.y});
    const middle = (frame, v) => ({x: Math.round((v.width - frame.width) / 2),
                                   y: Math.round((v.height - frame.height) / 2)});
    const bottomRight = (frame, v) => ({x: v.width - frame.width - 8, y: v.height - frame.height - 8});
    const rightEdge = (frame, v) => ({x: v.width - frame.width - 8, y: Math.round((v.height - frame.height) / 2)});
    await scenario(browser, origin, desktop, start, forwards);
    await scenario(browser, origin, desktop, middle, backwards);
    await scenario(browser, origin, desktop, bottomRight, forwards);
    await scenario(browser, origin, desktop, rightEdge, backwards);
    await scenario(browser, origin, phone, start, forwards);
    await scenario(browser, origin, phone, start, backwards);
    await browser.close();
    await server.stop();
}

run(main);
