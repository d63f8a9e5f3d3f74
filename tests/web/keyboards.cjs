// The keyboard on the page: a phone's on-screen keyboards, which send whole
// words and compositions rather than keys, and Tab on a desktop page, which
// must stay among the program's controls as it does on the desktop.
//
//   node keyboards.cjs SITE_DIR SCREENSHOT_DIR
'use strict';

const path = require('path');
const {siteDir, serve, check, equal, launch, Program, run} = require('./common.cjs');

const phoneAgent = 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 ' +
                   '(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36';

// A value that Qt shows a moment after the event that changes it.
async function shown(program, name, expected) {
    let text;
    for (let i = 0; i < 40; i += 1) {
        text = await program.text('Форма2', name);
        if (text === expected) {
            break;
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return text;
}

// Where the browser's keys go: into the program (the page's copy of its
// controls, whose keys go on to it, or the <input> Qt types through), or to
// what else is on the page.
function focusPlace(page) {
    return page.evaluate(() => {
        const element = document.activeElement;
        if (element && (element.closest('#accessible') ||
                        (element instanceof HTMLInputElement && element.parentElement === document.body))) {
            return 'program';
        }
        const inner = element && element.shadowRoot ? element.shadowRoot.activeElement : null;
        const shown = inner || element;
        return shown ? `${shown.tagName.toLowerCase()}${shown.className ? '.' + shown.className : ''}` : 'none';
    });
}

async function main() {
    const server = await serve(path.resolve(siteDir));
    const origin = `http://localhost:${server.port}/`;

    // A phone: each of the ways its keyboards send a number, as Chromium
    // gets them from the keyboard, into Расстояние, then "зона" with it.
    let browser = await launch('ru-RU');
    await browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    let page = await browser.newPage();
    await page.setUserAgent(phoneAgent);
    await page.setViewport({width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2});
    let program = new Program(page, true);
    await program.open(origin);
    await program.openCalculation({zona: false});
    const cdp = await page.target().createCDPSession();
    // Android's keyboards send no key codes, only a key "Unidentified".
    const unidentifiedKey = async (send) => {
        await cdp.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', key: 'Unidentified', windowsKeyCode: 229});
        await send();
        await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'Unidentified', windowsKeyCode: 229});
    };
    const keyboards = [
        // Autocomplete and voice input commit a whole word.
        ['a word committed at once', '12,5', '28,6',
         () => cdp.send('Input.insertText', {text: '12,5'})],
        // A keyboard that composes shows the word as it grows, then commits it.
        ['a composed word', '45', '102,9', async () => {
            for (const text of ['4', '45']) {
                await cdp.send('Input.imeSetComposition', {text, selectionStart: text.length, selectionEnd: text.length});
                await program.settle();
            }
            await cdp.send('Input.insertText', {text: '45'});
        }],
        ['one key at a time', '20', '45,7', async () => {
            for (const key of '20') {
                await unidentifiedKey(() => cdp.send('Input.insertText', {text: key}));
                await program.settle();
            }
        }],
        ['a paste', '7,5', '17,1', async () => {
            await page.evaluate(() => navigator.clipboard.writeText('7,5'));
            // The keyboard's own paste, or the one of the box's menu.
            await cdp.send('Input.dispatchKeyEvent',
                           {type: 'rawKeyDown', key: 'Unidentified', windowsKeyCode: 229, commands: ['paste']});
            await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'Unidentified', windowsKeyCode: 229});
        }],
    ];
    for (const [how, typed, zone, send] of keyboards) {
        await program.press('Форма2', 'Расстояние');
        await page.keyboard.press('End');
        for (let i = 0; i < 8 && (await program.text('Форма2', 'Расстояние')) !== ''; i += 1) {
            await page.keyboard.press('Backspace');
        }
        await send();
        await program.settle();
        equal(`phone, ${how}: the box holds it`, await program.text('Форма2', 'Расстояние'), typed);
        await program.press('Форма2', 'Кнопка2');
        equal(`phone, ${how}: "зона" computes with it`, await shown(program, 'ЗонаГ', zone), zone);
    }
    await program.shoot('keyboards-phone');
    equal('phone: no page errors', program.errors.join('\n'), '');
    await cdp.detach();
    await browser.close();

    // A desktop page and its keyboard: Tab and Shift+Tab go round the
    // program's controls, never to the page, and the keys reach the program
    // after them.
    browser = await launch('ru-RU');
    await browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    page = await browser.newPage();
    await page.setViewport({width: 1024, height: 700});
    program = new Program(page, false);
    await program.open(origin);
    const press = async (key) => {
        if (key.startsWith('Shift+')) {
            await page.keyboard.down('Shift');
            await page.keyboard.press(key.slice(6));
            await page.keyboard.up('Shift');
        } else {
            await page.keyboard.press(key);
        }
        await program.settle();
    };
    // The page's focus follows the program's a moment after the key.
    const placeAfter = async () => {
        let place;
        for (let i = 0; i < 20; i += 1) {
            place = await focusPlace(page);
            if (place === 'program') {
                break;
            }
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        return place;
    };
    const round = async (keys) => {
        const places = [];
        for (const key of keys) {
            await press(key);
            places.push(`${key}: ${await placeAfter()}`);
        }
        return places;
    };
    const inProgram = (places) => places.every((place) => place.endsWith(': program'));
    const menuOpen = async () => !!(await program.find('Форма1', 'KR1')).rect;
    const altDownOpensMenu = async () => {
        await press('Alt');
        await press('ArrowDown');
        const open = await menuOpen();
        // Out of the menu, then out of the menu bar.
        for (let i = 0; i < 4 && await menuOpen(); i += 1) {
            await press('Escape');
        }
        await press('Escape');
        return open;
    };
    // From the main window, which has no control to take the focus as the
    // page starts, and once the help box closed with Enter has given the
    // focus back.
    const fromMainWindow = async (label) => {
        const left = [];
        const deaf = [];
        for (const key of ['Tab', 'Shift+Tab']) {
            for (let times = 1; times <= 3; times += 1) {
                const places = await round(Array(times).fill(key));
                if (!inProgram(places)) {
                    left.push(places.join(', '));
                }
                if (!await altDownOpensMenu()) {
                    deaf.push(`${times} × ${key}`);
                }
            }
        }
        check(`${label}: Tab and Shift+Tab keep the focus in the program`, left.length === 0, left);
        check(`${label}: after them Alt, then Down, opens the menu`, deaf.length === 0, deaf);
    };
    await fromMainWindow('main window');
    const before = await program.windows();
    await program.press('Форма1', 'Справка');
    await program.newWindow(before);
    await press('Enter');
    await fromMainWindow('main window after the help box');
    // Alt held over a click is no Alt alone: it leaves the menu closed.
    const goal = await program.find('Форма1', 'Lb1');
    await page.keyboard.down('Alt');
    await program.pressAt(goal.rect.x + 20, goal.rect.y + 5);
    await page.keyboard.up('Alt');
    await program.settle();
    await press('ArrowDown');
    check('main window: Alt held over a click, then Down, leaves the menu closed', !await menuOpen());
    for (let i = 0; i < 4 && await menuOpen(); i += 1) {
        await press('Escape');
    }

    await program.openCalculation({zona: false});
    // Tab goes on from the box, Shift+Tab comes back to it, typing reaches it.
    await program.press('Форма2', 'Расстояние');
    await press('Tab');
    await press('Shift+Tab');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Control');
    await page.keyboard.type('15');
    await program.settle();
    equal('calculation window: Tab, then Shift+Tab, back in the box, typing reaches it',
          await program.text('Форма2', 'Расстояние'), '15');
    await program.press('Форма2', 'Расстояние');
    await press('Tab');
    await page.keyboard.type('9');
    await program.settle();
    equal('calculation window: after Tab, typing goes to the next control, not the box',
          await program.text('Форма2', 'Расстояние'), '15');
    // Ctrl+C on a locked result reached by Tab copies its text, as on the desktop.
    await program.press('Форма2', 'Кнопка2');
    const angle = await program.waitFor(async () => (await program.text('Форма2', 'Угол')).trim(), 'the angle');
    await page.evaluate(() => navigator.clipboard.writeText('-'));
    await press('Tab');
    await press('Tab');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Control');
    let copied;
    for (let i = 0; i < 40 && (copied = await page.evaluate(() => navigator.clipboard.readText())) === '-'; i += 1) {
        await program.settle();
    }
    equal('calculation window: Tab to the angle, Ctrl+C copies it', copied, angle);
    await program.shoot('keyboards-desktop');
    equal('desktop: no page errors', program.errors.join('\n'), '');
    await browser.close();
    await server.stop();
}

run(main);
