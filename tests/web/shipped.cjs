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

// The accessibility tree as a reader has it: the nodes it does not ignore,
// each with its role, name, value, states and the window (dialog) it is in.
async function tree(page) {
    const session = await page.target().createCDPSession();
    const {nodes} = await session.send('Accessibility.getFullAXTree');
    await session.detach();
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const list = [];
    const walk = (n, dialog) => {
        if (!n) {
            return;
        }
        const role = n.role && n.role.value;
        const node = {
            role, name: (n.name && n.name.value) || '', value: n.value && n.value.value,
            dom: n.backendDOMNodeId, dialog,
            ...Object.fromEntries((n.properties || []).map((p) => [p.name, p.value.value])),
        };
        const inner = ['dialog', 'alertdialog'].includes(role) && !n.ignored ? node : dialog;
        if (!n.ignored) {
            list.push(node);
        }
        for (const child of n.childIds || []) {
            walk(byId.get(child), inner);
        }
    };
    walk(nodes[0], null);
    return list;
}

class Reader {
    constructor(page) {
        this.page = page;
    }

    async nodes() {
        return tree(this.page);
    }

    // The node of that role and name (a RegExp or a string), in the window
    // of that name if one is given, waited for.
    async find(role, name, dialog) {
        for (let i = 0; i < 100; i += 1) {
            const found = (await this.nodes()).find((n) => n.role === role &&
                (name instanceof RegExp ? name.test(n.name) : n.name === name) &&
                (dialog === undefined || (n.dialog && n.dialog.name === dialog)));
            if (found) {
                return found;
            }
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        await this.page.screenshot({path: path.join(shotDir, 'shipped-failure.png')});
        throw new Error(`no ${role} "${name}"${dialog ? ` in "${dialog}"` : ''} for a screen reader`);
    }

    async until(what, predicate) {
        for (let i = 0; i < 100; i += 1) {
            const nodes = await this.nodes();
            if (predicate(nodes)) {
                return nodes;
            }
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        return null;
    }

    // What a reader does with a node, as NVDA or TalkBack do: its focus
    // there, then its default action, or the value typed in.
    async act(node, text) {
        const session = await this.page.target().createCDPSession();
        const {object} = await session.send('DOM.resolveNode', {backendNodeId: node.dom});
        await session.send('Runtime.callFunctionOn', {
            objectId: object.objectId, arguments: [{value: text === undefined ? null : text}],
            functionDeclaration: `function (text) {
                this.focus();
                if (text === null) {
                    this.click();
                } else {
                    this.value = text;
                    this.dispatchEvent(new InputEvent('input', {bubbles: true, data: text}));
                }
            }`,
        });
        await session.detach();
    }

    // What the page's element for a node says of itself to the browser.
    async property(node, name) {
        const session = await this.page.target().createCDPSession();
        const {object} = await session.send('DOM.resolveNode', {backendNodeId: node.dom});
        const {result} = await session.send('Runtime.callFunctionOn', {
            objectId: object.objectId, arguments: [{value: name}], returnByValue: true,
            functionDeclaration: 'function (name) { return this[name]; }',
        });
        await session.detach();
        return result.value;
    }

    async press(role, name, dialog) {
        await this.act(await this.find(role, name, dialog));
    }

    async type(name, text, dialog) {
        await this.act(await this.find('textbox', name, dialog), text);
    }

    async value(name, dialog) {
        return (await this.find('textbox', name, dialog)).value;
    }

    // A menu entry chosen through the menu: the names of its steps, an entry
    // of a submenu by its place there.
    async choose(top, index) {
        await this.press('menuitem', 'Критерий');
        if (index === undefined) {
            await this.press('menuitem', top);
            return;
        }
        await this.press('menuitem', top);
        const nodes = await this.until(`${top} open`, (all) => all.some((n) => n.name === top && n.expanded));
        const entries = nodes.filter((n) => n.role === 'menu' && n.name === top);
        check(`screen reader: "${top}" opens its submenu`, entries.length === 1, nodes.filter((n) => n.name === top));
        // The submenu's entries follow its node in the tree.
        const at = nodes.indexOf(entries[0]);
        const items = nodes.slice(at + 1).filter((n) => n.role === 'menuitem');
        await this.act(items[index]);
    }
}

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
    // Every line the page shows while it loads.
    await page.evaluateOnNewDocument(() => {
        window.loadingLines = [];
        new MutationObserver(() => {
            const line = document.getElementById('message');
            if (line && window.loadingLines.at(-1) !== line.textContent) {
                window.loadingLines.push(line.textContent);
            }
        }).observe(document, {subtree: true, childList: true, characterData: true});
    });
    await page.goto(origin);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'running', {timeout: 60000});
    page.mainTitle = process.env.LENSCALC_TITLE;
    equal('first visit: the page title', await page.title(), page.mainTitle);
    const lines = await page.evaluate(() => window.loadingLines);
    // The figure rises as the program comes, from a small one.
    const figures = lines.map((line) => /^Загрузка калькулятора: (\d+) %$/.exec(line)).filter((m) => m)
        .map((m) => Number(m[1]));
    check('first visit: the loading line\'s figure rises step by step', figures.length >= 4 && figures[1] < 50 &&
          figures.every((f, i) => i === 0 || f > figures[i - 1]) && figures.at(-1) <= 99, figures);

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
    check(`the first visit downloads at most 2.5 MiB gzipped: ${mib(sizes.gzip)}`, sizes.gzip <= 2.5 * 1048576);
    await browser.close();
    await server.stop();
});
