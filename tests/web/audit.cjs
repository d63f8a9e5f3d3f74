// The shipped page as the audits that web teams run see it: axe-core (from
// the npm registry, pinned in package-lock.json, put into the page by the
// test) finds no violation on the main window, on a calculation window with
// results, with the error notice up, and on a phone-sized page.
//
//   node audit.cjs SITE_DIR SCREENSHOT_DIR
'use strict';

const path = require('path');
const {siteDir, serve, equal, launch, run} = require('./common.cjs');
const {Reader} = require('./reader.cjs');

const axe = path.join(path.dirname(require.resolve(path.join(process.env.LENSCALC_PUPPETEER, 'package.json'))),
                      '..', 'axe-core', 'axe.min.js');

// Each violation by its rule and the elements it names.
async function violations(page) {
    if (!(await page.evaluate(() => typeof window.axe === 'object'))) {
        await page.addScriptTag({path: axe});
    }
    const found = await page.evaluate(async () => (await window.axe.run(document, {resultTypes: ['violations']}))
        .violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
    return found.join('\n');
}

async function main() {
    const server = await serve(path.resolve(siteDir));
    const origin = `http://localhost:${server.port}/`;
    const title = process.env.LENSCALC_TITLE;
    const browser = await launch('ru-RU');
    for (const [label, viewport] of [['desktop', {width: 1024, height: 700}],
        ['phone', {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2}]]) {
        const page = await browser.newPage();
        await page.setViewport(viewport);
        await page.goto(origin);
        await page.waitForFunction(() => document.documentElement.dataset.state === 'running', {timeout: 60000});
        const reader = new Reader(page);
        await reader.find('menuitem', 'Критерий', title);
        equal(`${label}, the main window: axe finds nothing`, await violations(page), '');
        await reader.choose('Рекомендации Британского МВД', 0);
        await reader.press('button', 'ОК', title);
        const window = 'Рекомендации Британского МВД';
        await reader.press('button', 'фокус', window);
        await reader.until('f', (all) => all.some((n) => n.name === 'Значение f (мм)' && (n.value || '').trim()));
        await reader.press('button', 'зона', window);
        await reader.until('the angle', (all) => all.some((n) => n.name === 'Угол (град)' && (n.value || '').trim()));
        equal(`${label}, a calculation window with results: axe finds nothing`, await violations(page), '');
        await reader.type('Расстояние до объекта (м)', 'abc', window);
        await reader.press('button', 'фокус', window);
        await reader.find('button', 'ОК', 'Ошибка');
        equal(`${label}, the error notice: axe finds nothing`, await violations(page), '');
        await page.close();
    }
    await browser.close();
    await server.stop();
}

run(main);
