// One focus on the shipped page: after every key, tap and click, the node a
// screen reader follows (the page's focus, in Chromium's accessibility tree)
// is the control the program has in focus, with its name and value; Qt's
// typing element is focused only for a text box, and nothing editable is
// focused on a button, an option or a result; once the last window has
// closed, the page's «Запустить снова» has it. Real keys and taps only.
//
//   node focus.cjs SITE_DIR SCREENSHOT_DIR
'use strict';

const path = require('path');
const {siteDir, serve, check, equal, launch, run} = require('./common.cjs');
const {Reader} = require('./reader.cjs');

const format = '1/3"';
const distance = 'Расстояние до объекта (м)';
const sizeH = 'Размер объекта (м), по горизонтали';
const sizeV = 'Размер объекта (м), по вертикали';
const tvlH = 'Разрешение (ТВЛ), по горизонтали';
const tvlV = 'Разрешение (ТВЛ), по вертикали';
// The results frame, the same in every window, in its keyboard order.
const results = ['фокус', 'зона', 'Значение f (мм)', 'Угол (град)', 'Зона обзора (м), по горизонтали',
    'Зона обзора (м), по вертикали', 'Изображение объекта (%) относительно экрана, по горизонтали',
    'Изображение объекта (%) относительно экрана, по вертикали'];
const inputs = new Set([distance, sizeH, sizeV, tvlH, tvlV, 'Значение f (мм)']);

// Each calculation window as the keyboard reaches it: the keys after Alt
// that choose its criterion, the entries they highlight, its title and its
// keyboard order (the program's, as on the desktop).
const windows = [
    {keys: ['ArrowDown', 'ArrowRight'], path: ['Рекомендации Британского МВД', 'Обнаружение человека'],
     title: 'Рекомендации Британского МВД', order: [format, distance, ...results]},
    {keys: ['ArrowDown', 'ArrowDown'], path: ['Рекомендации Британского МВД', 'Рекомендации ГУВО'],
     title: 'Рекомендации ГУВО', order: [format, sizeH, sizeV, tvlH, tvlV, distance, ...results]},
    {keys: ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowRight'],
     path: ['Рекомендации Британского МВД', 'Рекомендации ГУВО', 'Критерий Джонсона', 'Различение объекта'],
     title: 'Критерий Джонсона', order: [distance, tvlV, tvlH, sizeV, sizeH, format, ...results]},
    {keys: ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowRight'],
     path: ['Рекомендации Британского МВД', 'Рекомендации ГУВО', 'Критерий Джонсона',
            'Изображение объекта равно:', '...высоте экрана'],
     title: 'Изображение объекта равно высоте экрана', order: [...results].reverse().concat([format, sizeH, sizeV, distance])},
];

// How a reader meets the focused node: its role and name, its window, and
// for a text box whether it is the one element of that name.
const said = (node) => node ? `${node.role} "${node.name}"` : 'nothing';

// Where the copy of a control lies, over the control, in the browser's input
// coordinates: a user's click or tap there hits the control.
async function pointAt(page, node) {
    const session = await page.target().createCDPSession();
    const {model} = await session.send('DOM.getBoxModel', {backendNodeId: node.dom});
    await session.detach();
    const [x1, y1, , , x2, y2] = model.border;
    return page.evaluate((x, y) => {
        const v = window.visualViewport;
        if (y < v.pageTop || y >= v.pageTop + v.height) {
            window.scrollTo(0, y - v.height / 2);
        }
        return {x: x - v.pageLeft, y: y - v.pageTop};
    }, (x1 + x2) / 2, (y1 + y2) / 2);
}

async function main() {
    const server = await serve(path.resolve(siteDir));
    const origin = `http://localhost:${server.port}/`;
    const title = process.env.LENSCALC_TITLE;
    let browser = await launch('ru-RU');
    let page = await browser.newPage();
    await page.setViewport({width: 1024, height: 700});
    const errors = [];
    const warnings = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => {
        if (/aria-hidden/.test(message.text())) {
            warnings.push(message.text());
        }
    });
    await page.goto(origin);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'running', {timeout: 60000});
    const reader = new Reader(page);
    await reader.find('menuitem', 'Критерий', title);
    const key = async (name) => {
        if (name.startsWith('Shift+')) {
            await page.keyboard.down('Shift');
            await page.keyboard.press(name.slice(6));
            await page.keyboard.up('Shift');
        } else {
            await page.keyboard.press(name);
        }
    };
    // The node focused after each of the keys, waited for as the one
    // expected, and what was expected.
    const walk = async (keys, expected) => {
        const seen = [];
        for (const [i, k] of keys.entries()) {
            await key(k);
            seen.push(said(await reader.focusOn(expected[i])));
        }
        return seen;
    };
    const namesOf = (seen) => seen.map((s) => s.replace(/^\S+ "(.*)"$/, '$1'));

    // At the start the main window has no control to focus: its window.
    const start = await reader.focusOn(title, 'dialog');
    equal('start: the focus is the main window', said(start), `dialog "${title}"`);

    for (const [at, w] of windows.entries()) {
        const label = `"${w.title}"`;
        // Alt opens the menu each time, however the last criterion was chosen.
        await key('Alt');
        const bar = await reader.focusOn('Критерий', 'menuitem');
        equal(`${label}: Alt highlights "Критерий", and the focus is on it`, said(bar), 'menuitem "Критерий"');
        // Each entry is focused as it is highlighted, in its menu.
        const entries = [];
        for (const [i, k] of w.keys.entries()) {
            await key(k);
            const entry = await reader.focusOn(w.path[i], 'menuitem');
            entries.push(entry && entry.role === 'menuitem' && entry.menu ? `${entry.menu.name}: ${entry.name}` : said(entry));
        }
        const menus = w.path.map((name, i) => `${i < w.path.length - 1 || w.keys.at(-1) !== 'ArrowRight' ? 'Критерий' : w.path.at(-2)}: ${name}`);
        equal(`${label}: the arrows focus each entry they highlight`, entries.join(' / '), menus.join(' / '));
        await key('Enter');
        // Choosing gives the focus back where the program has it: the main
        // window, or its ОК kept from the last time.
        const chosen = await reader.focusOn(at === 0 ? title : 'ОК');
        equal(`${label}: once chosen, the focus is back in the main window`, said(chosen),
              at === 0 ? `dialog "${title}"` : 'button "ОК"');
        if (at === 0) {
            const round = ['ОК', 'Отмена', 'ОК', 'Отмена', 'ОК'];
            equal('main window: Tab and Shift+Tab walk ОК and Отмена',
                  (await walk(['Tab', 'Tab', 'Tab', 'Shift+Tab', 'Shift+Tab'], round)).join(', '),
                  round.map((n) => `button "${n}"`).join(', '));
        }
        await key('Enter');
        const first = await reader.focusOn(w.order[0]);
        check(`${label}: it opens with the focus on its first control`, first && first.name === w.order[0] &&
              (inputs.has(first.name) || (first.dialog && first.dialog.name === w.title)), said(first));

        // Tab up to "фокус" ("зона" waits for an f), which Enter presses;
        // then a whole round, and Shift+Tab back.
        const toFokus = w.order.slice(1, w.order.indexOf('фокус') + 1).filter((n) => n !== 'зона');
        equal(`${label}: Tab to "фокус"`, namesOf(await walk(toFokus.map(() => 'Tab'), toFokus)).join(', '),
              toFokus.join(', '));
        await key('Enter');
        await reader.until('"зона" enabled', (all) => all.some((n) => n.name === 'зона' && n.role === 'button' &&
            n.dialog && n.dialog.name === w.title && n.disabled !== true));
        const from = w.order.indexOf('фокус');
        const round = [...w.order.slice(from + 1), ...w.order.slice(0, from + 1)];
        const seen = await walk(round.map(() => 'Tab'), round);
        equal(`${label}: Tab walks the window in the program's order`, namesOf(seen).join(', '), round.join(', '));
        const back = w.order[(from - 1 + w.order.length) % w.order.length];
        equal(`${label}: Shift+Tab walks back`, namesOf(await walk(['Shift+Tab'], [back])).join(), back);
        await key('Tab');
        await reader.focusOn('фокус');

        if (at === 0) {
            // A text box's focus is Qt's typing element, with the box's name
            // and value, the one element of that name.
            await walk(['Shift+Tab'], [distance]);
            const box = await reader.focused();
            const nodes = await reader.nodes();
            check('text box: the focus is an editable box of its name and value',
                  box && box.role === 'textbox' && box.name === distance && box.editable === 'plaintext' && box.value === '10',
                  box && {name: box.name, value: box.value, editable: box.editable});
            equal('text box: no other element has its name', nodes.filter((n) => n.name === distance &&
                  n.role === 'textbox').length, 1);
            // A bad input: the notice's ОК takes the focus, Tab keeps it
            // there, and Enter gives it back to "фокус".
            await page.keyboard.down('Control');
            await page.keyboard.press('KeyA');
            await page.keyboard.up('Control');
            await page.keyboard.type('abc');
            await key('Tab');
            await reader.focusOn('фокус');
            await key('Enter');
            const ok = await reader.focusOn('ОК', 'button');
            check('notice: its ОК has the focus', ok && ok.name === 'ОК' && ok.dialog && ok.dialog.name === 'Ошибка', said(ok));
            await key('Tab');
            const still = await reader.focusOn('ОК', 'button');
            check('notice: Tab keeps the focus on its ОК, nothing editable', still && still.name === 'ОК' &&
                  still.dialog && still.dialog.name === 'Ошибка' && still.editable === undefined, said(still));
            await key('Enter');
            const fokus = await reader.focusOn('фокус', 'button');
            check('notice: Enter on its ОК gives the focus back to "фокус"', fokus && fokus.name === 'фокус' &&
                  fokus.dialog && fokus.dialog.name === w.title, said(fokus));
        }

        // Closed by the copy of its title bar's ×, the window gives the
        // focus to the window below, where the program has it.
        await reader.press('button', 'Закрыть окно', w.title);
        const below = await reader.focusOn('ОК', 'button', title);
        check(`${label}: closed, it leaves the focus on the main window's ОК`, below && below.name === 'ОК' &&
              below.dialog && below.dialog.name === title, said(below));
    }

    // The help box, opened by a click or by the keyboard (Alt, → to
    // "Справка", Enter): its ОК takes the focus, and closing it by Escape or
    // by its ОК gives the focus back to the main window's control.
    const helpWays = [
        ['a click', 'Escape', async () => {
            const at = await pointAt(page, await reader.find('menuitem', 'Справка', title));
            await page.mouse.click(at.x, at.y);
        }],
        ['the keyboard', 'Enter', async () => {
            await key('Alt');
            await reader.focusOn('Критерий', 'menuitem');
            await key('ArrowRight');
            equal('help by the keyboard: → highlights "Справка", and the focus is on it',
                  said(await reader.focusOn('Справка', 'menuitem')), 'menuitem "Справка"');
            await key('Enter');
        }],
    ];
    for (const [how, close, open] of helpWays) {
        await open();
        const helpOk = await reader.focusOn('ОК', 'button', 'Справка');
        check(`help by ${how}: its box's ОК has the focus`, helpOk && helpOk.dialog &&
              helpOk.dialog.name === 'Справка', helpOk && [said(helpOk), helpOk.dialog && helpOk.dialog.name]);
        await key(close);
        const afterHelp = await reader.focusOn('ОК', 'button', title);
        check(`help by ${how}: ${close} closes it and the focus is on the main window's ОК`, afterHelp &&
              afterHelp.dialog && afterHelp.dialog.name === title,
              afterHelp && [said(afterHelp), afterHelp.dialog && afterHelp.dialog.name]);
    }
    // Leaving the menu by the keyboard: Escape closes the open menu, Escape
    // again leaves the bar, and the focus goes back to the control it came
    // from; Alt opens the menu again.
    for (const leave of [['Escape', 'Escape']]) {
        await key('Alt');
        await reader.focusOn('Критерий', 'menuitem');
        await key('ArrowDown');
        await reader.focusOn('Рекомендации Британского МВД', 'menuitem');
        for (const k of leave) {
            await key(k);
        }
        const left = await reader.focusOn('ОК', 'button', title);
        check(`menu: ${leave.join(', ')} leave it, the focus back on the main window's ОК`,
              left && left.name === 'ОК' && left.dialog && left.dialog.name === title, said(left));
        await key('Alt');
        equal(`menu: after ${leave.join(', ')}, Alt highlights "Критерий" again`,
              said(await reader.focusOn('Критерий', 'menuitem')), 'menuitem "Критерий"');
        await key('Escape');
        await reader.focusOn('ОК', 'button', title);
    }
    // The last window closed, by the copy of its ×: the focus is on the
    // page's button that starts the calculator again, and Enter there does.
    await reader.press('button', 'Закрыть окно', title);
    const restart = await reader.focusOn('Запустить снова', 'button');
    check('closed: the focus is on "Запустить снова"', restart && restart.name === 'Запустить снова' &&
          restart.role === 'button', said(restart));
    await Promise.all([page.waitForNavigation(), key('Enter')]);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'running', {timeout: 60000});
    equal('closed: Enter on "Запустить снова" starts the calculator again',
          said(await reader.focusOn(title, 'dialog')), `dialog "${title}"`);
    equal('desktop: no console warning of a hidden focus', warnings.join('\n'), '');
    equal('desktop: no page errors', errors.join('\n'), '');
    await browser.close();

    // A phone: a tap on a button, an option or a result leaves nothing
    // editable focused, so no keyboard comes up; a tap on a text box
    // focuses the typing element with the box's name.
    browser = await launch('ru-RU');
    page = await browser.newPage();
    await page.setViewport({width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2});
    await page.goto(origin);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'running', {timeout: 60000});
    const phone = new Reader(page);
    await phone.choose('Рекомендации Британского МВД', 0);
    await phone.press('button', 'ОК', title);
    const w = windows[0].title;
    await phone.find('button', 'фокус', w);
    const tap = async (node) => {
        const at = await pointAt(page, node);
        await page.touchscreen.tap(at.x, at.y);
    };
    const taps = [
        ['a button', 'button', 'фокус'], ['an option', 'radio', '1/2"'], ['a result', 'textbox', 'Угол (град)'],
        ['a text box', 'textbox', distance], ['a button after a text box', 'button', 'фокус'],
    ];
    for (const [kind, role, name] of taps) {
        await tap(await phone.find(role, name, w));
        const focused = await phone.focusOn(name);
        // A result is read only: no keyboard comes up for it.
        const editable = name === distance;
        check(`phone, a tap on ${kind}: the focus is "${name}", ${editable ? '' : 'not '}editable`,
              focused && focused.name === name && focused.role === role &&
              (focused.editable !== undefined && focused.readonly !== true) === editable, focused &&
              {role: focused.role, name: focused.name, editable: focused.editable, readonly: focused.readonly});
    }
    await browser.close();
    await server.stop();
}

run(main);
