// The shipped page as the audits that web teams run see it, both from the
// npm registry, pinned in package-lock.json: axe-core (put into the page by
// the test) finds no violation, and Lighthouse scores its accessibility 100
// with no input that refuses a paste, on the page as Lighthouse loads it, on
// the main window, on a calculation window with results, with the error
// notice up, and on a phone-sized page.
//
//   node audit.cjs SITE_DIR SCREENSHOT_DIR
'use strict';

const path = require('path');
const {pathToFileURL} = require('url');
const {siteDir, serve, equal, launch, run} = require('./common.cjs');
const {Reader} = require('./reader.cjs');

const modules = path.join(path.dirname(require.resolve(path.join(process.env.LENSCALC_PUPPETEER, 'package.json'))),
                          '..');
const axe = path.join(modules, 'axe-core', 'axe.min.js');

// Each violation by its rule and the elements it names.
async function violations(page) {
    if (!(await page.evaluate(() => typeof window.axe === 'object'))) {
        await page.addScriptTag({path: axe});
    }
    const found = await page.evaluate(async () => (await window.axe.run(document, {resultTypes: ['violations']}))
        .violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
    return found.join('\n');
}

// Lighthouse is an ES module.
let lighthouse = null;
const lighthouseOf = async () => lighthouse || (lighthouse = await import(
    pathToFileURL(path.join(modules, 'lighthouse', 'core', 'index.js')).href));

// What Lighthouse finds wanting, one line each: an accessibility score
// under 100, and each failing audit that counts for it, or that finds an
// input refusing a paste, with the elements it names. An audit that could
// not run is a finding too.
const settings = (viewport) => ({
    onlyCategories: ['accessibility', 'best-practices'], logLevel: 'error', throttlingMethod: 'provided',
    formFactor: viewport.isMobile ? 'mobile' : 'desktop',
    screenEmulation: {mobile: !!viewport.isMobile, width: viewport.width, height: viewport.height,
                      deviceScaleFactor: viewport.deviceScaleFactor || 1, disabled: false},
});
function lighthouseFindings(result) {
    const report = result && result.lhr;
    if (!report) {
        return 'Lighthouse gave no report';
    }
    const category = report.categories.accessibility;
    const ids = ['paste-preventing-inputs', ...category.auditRefs.filter((r) => r.weight > 0).map((r) => r.id)];
    const found = report.runtimeError ? [`runtime error: ${report.runtimeError.message}`] : [];
    if (category.score !== 1) {
        found.push(`accessibility score ${category.score === null ? 'none' : Math.round(category.score * 100)}`);
    }
    for (const id of ids) {
        const audit = report.audits[id];
        if (!audit || audit.scoreDisplayMode === 'error') {
            found.push(`${id}: did not run${audit ? ` (${audit.errorMessage})` : ''}`);
        } else if (audit.score !== null && audit.score < 1) {
            const items = ((audit.details && audit.details.items) || [])
                .map((item) => (item.node && (item.node.selector || item.node.snippet)) || JSON.stringify(item));
            found.push(`${id}: ${items.join(', ')}`);
        }
    }
    return found.join('\n');
}

// The page as it is now, after the keys and taps so far.
async function lighthouseNow(page, viewport) {
    const {snapshot} = await lighthouseOf();
    return lighthouseFindings(await snapshot(page, {flags: settings(viewport)}));
}

async function main() {
    const server = await serve(path.resolve(siteDir));
    const origin = `http://localhost:${server.port}/`;
    const title = process.env.LENSCALC_TITLE;
    const browser = await launch('ru-RU');
    const viewports = [['desktop', {width: 1024, height: 700}],
        ['phone', {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2}]];
    // The page as Lighthouse loads it itself, the loading line or the
    // program, whichever it finds.
    {
        const started = Date.now();
        const page = await browser.newPage();
        const {navigation} = await lighthouseOf();
        equal('desktop, the page as Lighthouse loads it: Lighthouse finds nothing',
              lighthouseFindings(await navigation(page, origin, {flags: settings(viewports[0][1])})), '');
        console.log(`     (Lighthouse took ${((Date.now() - started) / 1000).toFixed(1)} s to load and audit it)`);
        await page.close();
    }
    for (const [label, viewport] of viewports) {
        const page = await browser.newPage();
        await page.setViewport(viewport);
        await page.goto(origin);
        await page.waitForFunction(() => document.documentElement.dataset.state === 'running', {timeout: 60000});
        const reader = new Reader(page);
        await reader.find('menuitem', 'Критерий', title);
        equal(`${label}, the main window: axe finds nothing`, await violations(page), '');
        equal(`${label}, the main window: Lighthouse finds nothing`, await lighthouseNow(page, viewport), '');
        await reader.choose('Рекомендации Британского МВД', 0);
        await reader.press('button', 'ОК', title);
        const window = 'Рекомендации Британского МВД';
        await reader.press('button', 'фокус', window);
        await reader.until('f', (all) => all.some((n) => n.name === 'Значение f (мм)' && (n.value || '').trim()));
        await reader.press('button', 'зона', window);
        await reader.until('the angle', (all) => all.some((n) => n.name === 'Угол (град)' && (n.value || '').trim()));
        equal(`${label}, a calculation window with results: axe finds nothing`, await violations(page), '');
        equal(`${label}, a calculation window with results: Lighthouse finds nothing`,
              await lighthouseNow(page, viewport), '');
        await reader.type('Расстояние до объекта (м)', 'abc', window);
        await reader.press('button', 'фокус', window);
        await reader.find('button', 'ОК', 'Ошибка');
        equal(`${label}, the error notice: axe finds nothing`, await violations(page), '');
        equal(`${label}, the error notice: Lighthouse finds nothing`, await lighthouseNow(page, viewport), '');
        await page.close();
    }
    await browser.close();
    await server.stop();
}

run(main);
