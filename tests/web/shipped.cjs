// The shipped site as its users meet it, with nothing of the tests built
// into the program: the first visit, and a screen reader's user working every
// calculation window through Chromium's accessibility tree alone: what it
// finds, in what order, what it hears, where its focus goes.
//
//   node shipped.cjs SITE_DIR SCREENSHOT_DIR
'use strict';

const fs = require('fs');
const path = require('path');
const {siteDir, shotDir, serve, check, equal, launch, downloaded, run} = require('./common.cjs');
const {Reader} = require('./reader.cjs');

// The typed cases a screen reader's user works: the menu entry, the sensor
// format, what is typed, and what "фокус" and "зона" then give.
const cases = [
    {label: 'detection, the defaults', menu: ['Рекомендации Британского МВД', 0], window: 'Рекомендации Британского МВД',
     firstLook: true,
     fokus: '2,1', advice: /^Рекомендуется\s+f 2\.8 мм$/,
     zona: {'Угол (град)': '97,6', 'Зона обзора (м), по горизонтали': '22,9', 'Зона обзора (м), по вертикали': '17,1',
            'Изображение объекта (%) относительно экрана, по горизонтали': '2',
            'Изображение объекта (%) относительно экрана, по вертикали': '10'}},
    {label: 'detection at 20 m', menu: ['Рекомендации Британского МВД', 0], window: 'Рекомендации Британского МВД',
     typed: {'Расстояние до объекта (м)': '20'}, keepF: true, zona: {'Зона обзора (м), по горизонтали': '45,7'}},
    {label: 'recognition, 1/3"', menu: ['Критерий Джонсона', 1], window: 'Критерий Джонсона', fokus: '3,3'},
    {label: 'recognition, 1/2"', menu: ['Критерий Джонсона', 1], window: 'Критерий Джонсона', format: '1/2"', fokus: '4,4'},
    {label: 'recognition at 100 m', menu: ['Критерий Джонсона', 1], window: 'Критерий Джонсона',
     typed: {'Расстояние до объекта (м)': '100'}, fokus: '32,8'},
    {label: 'the ГУВО\'s window', menu: ['Рекомендации ГУВО'], window: 'Рекомендации ГУВО'},
    {label: 'the image\'s size', menu: ['Изображение объекта равно:', 0], window: /./},
];

// The roles of what a reader finds by a name.
function namedAs(nodes, name) {
    return nodes.filter((n) => n.name === name && !['StaticText', 'InlineTextBox'].includes(n.role))
        .map((n) => n.role).join() + nodes.filter((n) => n.name === name && n.role === 'StaticText').map(() => '+text').join('');
}

async function typedCase(reader, page, c) {
    const label = `screen reader, ${c.label}`;
    await reader.choose(...c.menu);
    await reader.press('button', 'ОК', page.mainTitle);
    const fokus = await reader.find('button', 'фокус', c.window instanceof RegExp ? undefined : c.window);
    const window = fokus.dialog.name;
    if (c.firstLook) {
        // As it opens, "зона" waits for an f.
        const inWindow = (await reader.nodes()).filter((n) => n.dialog && n.dialog.name === window);
        const zona = inWindow.find((n) => n.role === 'button' && n.name === 'зона');
        check(`${label}: "зона" is disabled at first`, zona && zona.disabled === true, zona);
        // A reader's user on a phone types into the copy: the number keys.
        const modes = [];
        for (const box of inWindow.filter((n) => n.role === 'textbox')) {
            modes.push(`${box.name}: ${await reader.property(box, 'inputMode')}`);
        }
        check(`${label}: every box brings up the number keys`, modes.length > 0 &&
              modes.every((mode) => mode.endsWith(': decimal')), modes);
    }
    if (c.format) {
        await reader.press('radio', c.format, window);
        await reader.until('the format chosen', (all) => all.some((n) => n.role === 'radio' && n.name === c.format && n.checked === 'true'));
    }
    for (const [name, text] of Object.entries(c.typed || {})) {
        await reader.type(name, text, window);
    }
    if (c.keepF) {
        // "зона" with the f already there.
        await reader.press('button', 'зона', window);
        await reader.until('"зона" computes', (all) => all.some((n) => n.name === 'Зона обзора (м), по горизонтали' &&
            n.dialog && n.dialog.name === window && n.value === c.zona['Зона обзора (м), по горизонтали']));
        for (const [name, expected] of Object.entries(c.zona)) {
            equal(`${label}: "${name}"`, await reader.value(name, window), expected);
        }
        return window;
    }
    await reader.act(fokus);
    const f = await reader.until('"фокус" computes', (all) => all.some((n) => n.role === 'textbox' &&
        n.name === 'Значение f (мм)' && n.dialog && n.dialog.name === window &&
        (c.fokus ? n.value === c.fokus : (n.value || '').trim() !== '')));
    const value = f && f.find((n) => n.role === 'textbox' && n.name === 'Значение f (мм)' && n.dialog.name === window).value;
    if (c.fokus) {
        equal(`${label}: "Значение f (мм)"`, value, c.fokus);
    } else {
        check(`${label}: "фокус" computes`, !!value && /^\d/.test(value), value);
    }
    check(`${label}: no notice`, !f || !f.some((n) => n.role === 'alertdialog'));
    if (c.advice) {
        await reader.find('StaticText', c.advice, window);
    }
    await reader.press('button', 'зона', window);
    const angle = await reader.until('"зона" computes', (all) => all.some((n) => n.role === 'textbox' &&
        n.name === 'Угол (град)' && n.dialog && n.dialog.name === window && (n.value || '').trim() !== ''));
    check(`${label}: "зона" computes`, !!angle);
    for (const [name, expected] of Object.entries(c.zona || {})) {
        equal(`${label}: "${name}"`, await reader.value(name, window), expected);
    }
    return window;
}

// Closes a calculation window as a reader does: by the copy of its title
// bar's ×.
async function closeWindow(reader, window) {
    await reader.press('button', 'Закрыть окно', window);
    const gone = await reader.until(`${window} closed`, (all) => !all.some((n) => n.dialog && n.dialog.name === window));
    check(`screen reader: "${window}" closes`, !!gone);
}

run(async () => {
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
    const browser = await launch('ru-RU');
    const page = await browser.newPage();
    await page.setViewport(desktop);
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    // Every line the page shows while it loads, and every text a reader
    // hears from its live regions meanwhile.
    await page.evaluateOnNewDocument(() => {
        // How the program is compiled: as it downloads, or after.
        window.compiledBy = [];
        for (const name of ['compile', 'compileStreaming']) {
            const compile = WebAssembly[name];
            WebAssembly[name] = function (...args) {
                window.compiledBy.push(name);
                return compile.apply(this, args);
            };
        }
        window.loadingLines = [];
        window.heardLines = [];
        const heard = new Map();
        new MutationObserver(() => {
            const line = document.getElementById('message');
            if (line && window.loadingLines.at(-1) !== line.textContent) {
                window.loadingLines.push(line.textContent);
            }
            if (document.documentElement.dataset.state) {
                return;
            }
            for (const region of document.querySelectorAll('[aria-live], [role=status], [role=alert]')) {
                const text = region.textContent.trim();
                if (text && heard.get(region) !== text && !region.closest('[hidden]')) {
                    window.heardLines.push(text);
                }
                heard.set(region, text);
            }
        }).observe(document, {subtree: true, childList: true, characterData: true});
    });
    await page.goto(origin);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'running', {timeout: 60000});
    page.mainTitle = process.env.LENSCALC_TITLE;
    equal('first visit: the page title', await page.title(), page.mainTitle);
    // The program comes at once, asked for by the page itself before any
    // script of it runs, and is downloaded once: the loader compiles that
    // very download.
    const program = await page.evaluate(() => [...document.querySelectorAll('link[rel=preload]')].map((link) => {
        const entries = performance.getEntriesByName(link.href);
        return {name: new URL(link.href).pathname, as: link.as,
                by: entries.map((e) => e.initiatorType).join()};
    }));
    equal('first visit: the page asks for the program itself, the .wasm and the .js',
          program.map((p) => `${/\.wasm$/.test(p.name) ? 'wasm' : /^\/lenscalc\..*\.js$/.test(p.name) ? 'js' : p.name} ` +
                      `by ${p.by}`).join(', '), 'wasm by link, js by link');
    equal('first visit: the program compiles as it downloads', (await page.evaluate(() => window.compiledBy)).join(),
          'compileStreaming');
    const once = program.map((p) => `${p.name}: ${server.requests.filter((r) => r.name === p.name && !r.byWorker).length}`);
    check('first visit: the page downloads each once', once.length === 2 && once.every((line) => line.endsWith(': 1')), once);
    // A launcher that cuts icons to its own shape has one drawn for it, of
    // the size the manifest says.
    const maskable = await page.evaluate(async () => {
        const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
        const icon = manifest.icons.find((i) => (i.purpose || '').split(' ').includes('maskable'));
        if (!icon) {
            return 'none';
        }
        const image = new Image();
        image.src = new URL(icon.src, document.baseURI).href;
        await image.decode();
        return `${icon.sizes} ${icon.type}: ${image.naturalWidth}x${image.naturalHeight}`;
    });
    equal('first visit: the manifest has a maskable icon', maskable, '512x512 image/png: 512x512');
    const lines = await page.evaluate(() => window.loadingLines);
    // The figure rises as the program comes, from a small one.
    const figures = lines.map((line) => /^Загрузка калькулятора: (\d+) %$/.exec(line)).filter((m) => m)
        .map((m) => Number(m[1]));
    check('first visit: the loading line\'s figure rises step by step', figures.length >= 4 && figures[1] < 50 &&
          figures.every((f, i) => i === 0 || f > figures[i - 1]) && figures.at(-1) <= 99, figures);

    // A reader hears the loading line a few times, not at every figure.
    const heard = await page.evaluate(() => window.heardLines);
    check('first visit: a reader hears the loading line at most five times, the start last',
          heard.length >= 2 && heard.length <= 5 && heard.at(-1) === 'Запуск калькулятора…', heard);

    const reader = new Reader(page);
    // Where the focus is at the start, and after the first Tab: something
    // with a name, never an unnamed canvas or the page's body.
    const focusedName = (all) => {
        const focused = all.filter((n) => n.focused === true);
        return focused.length > 0 ? `${focused.at(-1).role} "${focused.at(-1).name}"` : 'nothing';
    };
    const named = (all) => !/""$|RootWebArea|nothing/.test(focusedName(all));
    let nodes = await reader.until('the focus named', named) || await reader.nodes();
    check('screen reader: the focus at the start has a name', named(nodes), focusedName(nodes));
    await page.keyboard.press('Tab');
    nodes = await reader.until('the focus named', named) || await reader.nodes();
    check('screen reader: the first Tab stop has a name', named(nodes), focusedName(nodes));

    // The main window: its menu, collapsed until opened.
    const main = await reader.find('menuitem', 'Критерий', page.mainTitle);
    check('screen reader: "Критерий" is a closed submenu', main.expanded === false && main.hasPopup === 'menu', main);
    nodes = await reader.nodes();
    check('screen reader: no entry of a closed menu', !nodes.some((n) => n.name === 'Рекомендации ГУВО'));

    // The typed cases.
    for (const c of cases) {
        const window = await typedCase(reader, page, c);
        if (c === cases[0]) {
            nodes = await reader.nodes();
            const inWindow = nodes.filter((n) => n.dialog && n.dialog.name === window);
            // A window reads as a sighted user reads it, from its top.
            const order = ['Цель - обнаружение человека', '1. Исходные данные', 'Расчёты']
                .map((name) => inWindow.findIndex((n) => n.name === name));
            check('screen reader: the goal, then the data, then the calculations', order.every((at, i) =>
                at >= 0 && (i === 0 || at > order[i - 1])), order);
            const formats = inWindow.filter((n) => n.role === 'radio').map((n) => `${n.name}:${n.checked}`);
            equal('screen reader: the formats, each by its name', formats.join(' '), '1/3":true 1/2":false');
            const angle = inWindow.find((n) => n.name === 'Угол (град)' && n.role === 'textbox');
            check('screen reader: a result is read only', angle && angle.readonly === true, angle);
            const f = inWindow.find((n) => n.name === 'Значение f (мм)' && n.role === 'textbox');
            check('screen reader: f may be typed', f && f.readonly !== true, f);
            // What it heard: the results as they came.
            const status = nodes.find((n) => n.role === 'status' && n.live === 'polite' &&
                                            /Угол \(град\): 97,6/.test(n.name + (n.text || '')));
            // Politely, as they come; only a notice interrupts.
            check('screen reader: it hears the new results', !!status || (await page.evaluate(() =>
                [...document.querySelectorAll('[role=status][aria-live=polite]')]
                    .some((e) => e.textContent.includes('Угол (град): 97,6')))));
            await page.screenshot({path: path.join(shotDir, 'shipped-Форма2.png')});

            // A bad input: the notice takes the focus and is heard; its ОК
            // gives the focus back to the button, never to the page's body.
            await reader.type('Расстояние до объекта (м)', 'abc', window);
            await reader.press('button', 'фокус', window);
            const ok = await reader.find('button', /^(ОК|OK)$/, 'Ошибка');
            check('notice: its ОК has the focus', ok.focused === true, ok);
            check('notice: it is heard at once', await page.evaluate(() => [...document.querySelectorAll('[role=alert][aria-live=assertive]')]
                .some((e) => e.textContent === 'Ошибка: Введите цифровые значения данных')));
            nodes = await reader.nodes();
            check('notice: the window behind it is out of reach', !nodes.some((n) => n.name === 'фокус'));
            // Its button row is no group of its own: a reader would say a
            // nameless "группа" before ОК.
            equal('notice: no group without a name in it', nodes.filter((n) => n.dialog &&
                  n.dialog.name === 'Ошибка' && n.role === 'group' && !n.name).length, 0);
            await reader.act(ok);
            nodes = await reader.until('the notice gone', (all) => !all.some((n) => n.role === 'alertdialog') &&
                all.some((n) => n.focused === true && n.role === 'button'));
            const back = (nodes || await reader.nodes()).filter((n) => n.focused === true).at(-1);
            check('notice: its ОК gives the focus back to "фокус"', back && back.role === 'button' && back.name === 'фокус',
                  back && `${back.role} "${back.name}"`);
            // The advice the error cleared is no second title of its group.
            equal('notice: then "Расчёты" is read once, as its group',
                  namedAs((nodes || []).filter((n) => n.dialog && n.dialog.name === window), 'Расчёты'), 'group');
        }
        if (c !== cases[0]) {
            await closeWindow(reader, window);
        }
    }

    equal('shipped: no page errors', errors.join('\n'), '');
    const sizes = downloaded(path.resolve(siteDir), server.served);
    const mib = (bytes) => (bytes / 1048576).toFixed(2);
    console.log(`note the first visit: ${mib(sizes.gzip)} MiB gzipped, ${mib(sizes.brotli)} MiB with brotli`);
    check(`the first visit downloads at most 2.0 MiB gzipped: ${mib(sizes.gzip)}`, sizes.gzip <= 2.0 * 1048576);
    await browser.close();
    await server.stop();
});
