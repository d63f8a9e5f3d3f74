// The web build as its users meet it: the served page in Debian's Chromium,
// driven by puppeteer-core with real mouse, touch and key events. The program
// draws on canvases; the test build of the program (probe.cpp) tells where
// its controls are.
//
//   node browser.cjs SITE_DIR SCREENSHOT_DIR
//
// CTest starts it through tests/needs.sh, which reports it skipped when
// Chromium or puppeteer-core is missing.
'use strict';

const fs = require('fs');
const path = require('path');
const {siteDir, shotDir, serve, check, equal, launch, Program, whole, overlap, run} = require('./common.cjs');


// "фокус" then "зона" in the British recommendations' window, detecting a
// person with a 1/3" sensor: the request installers make most.
async function typicalRequest(program, label, viewport, point) {
    const {window, before} = await program.openCalculation();
    equal(`${label}: the goal line`, await program.text('Форма1', 'Lb1'),
          'Цель - обнаружение человека в соответствии с рекомендациями Британского МВД');
    equal(`${label}: OK opens`, window.name, 'Форма2');
    check(`${label}: its caption`, window.title.length > 0, window.title);
    check(`${label}: it lies whole on the page`, whole(window.frame, viewport), window.frame);
    const main = before.find((w) => w.name === 'Форма1');
    check(`${label}: it leaves the main window in reach`, !overlap(window.frame, main.frame),
          [window.frame, main.frame]);
    const expected = {
        'Фокус': `2${point}1`, 'Рек': 'Рекомендуется   f 2.8 мм', 'Угол': `97${point}6`,
        'ЗонаГ': `22${point}9`, 'ЗонаВ': `17${point}1`, 'КартинкаГ': '2', 'КартинкаВ': '10',
    };
    for (const [name, value] of Object.entries(expected)) {
        equal(`${label}: ${name}`, await program.text('Форма2', name), value);
    }
    return window;
}

async function main() {
    const server = await serve(path.resolve(siteDir));
    const origin = `http://localhost:${server.port}/`;
    const desktop = {width: 1024, height: 700};
    const phone = {width: 390, height: 844};

    // Russian, a desktop browser, the mouse: the first visit.
    let browser = await launch('ru-RU');
    let page = await browser.newPage();
    await page.setViewport(desktop);
    // Every tone the page starts through Web Audio (the beeps).
    await page.evaluateOnNewDocument(() => {
        window.lenscalcBeeps = 0;
        const start = OscillatorNode.prototype.start;
        OscillatorNode.prototype.start = function (...args) {
            window.lenscalcBeeps += 1;
            return start.apply(this, args);
        };
    });
    let program = new Program(page, false);
    await program.open(origin);
    const [main] = await program.windows();
    equal('ru-RU: the main window first', main.name, 'Форма1');
    check('ru-RU: the main window lies whole on the page, its title bar too',
          whole(main.frame, desktop) && main.inner.y > main.frame.y, main);
    // Qt writes the title bars on the page; none of them cuts its title short.
    const titles = await page.evaluate(() => [...document.querySelector('#qt-shadow-container').shadowRoot
        .querySelectorAll('.title-bar .window-name')].map((e) => [e.textContent, e.scrollWidth, e.clientWidth]));
    check('ru-RU: the main window\'s title bar holds its title whole',
          titles.some(([text, needed, has]) => text === process.env.LENSCALC_TITLE && needed <= has), titles);
    // Its title bar shows the program's icon (a PNG), not Qt's logo (an SVG).
    const icons = await page.evaluate(() => [...document.querySelector('#qt-shadow-container').shadowRoot
        .querySelectorAll('.title-bar')].map((bar) => bar.querySelector('.image-button img').src.slice(0, 22)));
    check('ru-RU: the main window\'s title bar shows the program\'s icon',
          icons.length === 1 && icons[0] === 'data:image/png;base64,', icons);
    await program.shoot('web-Форма1');
    const forma2 = await typicalRequest(program, 'ru-RU', desktop, ',');
    await program.shoot('web-Форма2');
    // Every element of Qt's that the page's scripts reach into is on the
    // page under the name they use (cmake/qt_assumptions.cmake).
    const qtNames = JSON.parse(fs.readFileSync(process.env.LENSCALC_QT_PAGE_NAMES, 'utf8'));
    const missing = await page.evaluate(({container, elements}) => {
        const shadow = document.querySelector(container)?.shadowRoot;
        return shadow ? elements.filter((selector) => !shadow.querySelector(selector)) : [container];
    }, qtNames);
    equal('ru-RU: Qt\'s elements that the page uses, missing', missing.join(', '), '');

    // A bad input: the notice with its beep, nothing else to click, the
    // results kept; Enter closes it.
    await program.typeInto('Форма2', 'Фокус', 'abc');
    const beeps = () => page.evaluate(() => window.lenscalcBeeps);
    const beepsBefore = await beeps();
    let before = await program.windows();
    await program.press('Форма2', 'Кнопка2');
    let notice = await program.newWindow(before);
    equal('bad input: the notice\'s title', notice.title, 'Ошибка');
    equal('bad input: its text', notice.text, 'Введите цифровые значения данных');
    check('bad input: it is modal and active', notice.modal && notice.active, notice);
    equal('bad input: one beep through Web Audio', await beeps(), beepsBefore + 1);
    check('bad input: the notice lies whole on the page', whole(notice.frame, desktop), notice.frame);
    await program.shoot('web-error');
    for (const [name, value] of Object.entries({'Угол': '97,6', 'ЗонаГ': '22,9', 'КартинкаВ': '10'})) {
        equal(`bad input: ${name} kept`, await program.text('Форма2', name), value);
    }
    await page.keyboard.press('Enter');
    await program.settle();
    equal('bad input: Enter closes the notice', (await program.windows()).length, before.length);

    // Once more; clicks elsewhere do nothing while it is open, its button
    // closes it.
    await program.press('Форма2', 'Кнопка2');
    notice = await program.newWindow(before);
    await program.press('Форма2', 'Кнопка1');
    await program.press('Форма1', 'Справка');
    await program.press('Форма1', 'KR');
    equal('bad input: nothing else opened meanwhile', (await program.windows()).length, before.length + 1);
    equal('bad input: "фокус" did not run meanwhile', await program.text('Форма2', 'Фокус'), 'abc');
    equal('bad input: one beep more', await beeps(), beepsBefore + 2);
    await program.pressAt(notice.inner.x + notice.inner.width - 50, notice.inner.y + notice.inner.height - 22);
    equal('bad input: its OK closes the notice', (await program.windows()).length, before.length);

    // The calculation window moves by its title bar.
    const grab = {x: forma2.frame.x + 60, y: forma2.frame.y + 10};
    await page.mouse.move(grab.x, grab.y);
    await page.mouse.down();
    await page.mouse.move(grab.x + 30, grab.y + 40, {steps: 5});
    await page.mouse.up();
    await program.settle();
    const moved = (await program.windows()).find((w) => w.name === 'Форма2');
    check('the calculation window moves by its title bar',
          moved.frame.x === forma2.frame.x + 30 && moved.frame.y === forma2.frame.y + 40,
          [forma2.frame, moved.frame]);
    // Dragged on past the page's right edge, the page grows to hold it; a
    // window opened next still opens on the page as the user sees it.
    await page.mouse.move(grab.x + 30, grab.y + 40);
    await page.mouse.down();
    await page.mouse.move(desktop.width - 4, grab.y + 40, {steps: 8});
    await page.mouse.up();
    await program.settle();
    const past = (await program.windows()).find((w) => w.name === 'Форма2');
    check('the calculation window may be dragged past the page\'s edge',
          past.frame.x + past.frame.width > desktop.width, past.frame);
    const reach = await page.evaluate(() => document.documentElement.scrollWidth);
    check('the page then scrolls to all of it', reach >= past.frame.x + past.frame.width, [reach, past.frame]);

    // Each other window once, then OK brings an open one to the front.
    for (const [entry, shot] of [['KR2', 'web-Форма3'], ['KR32', 'web-Форма4'], ['KR41', 'web-Форма5']]) {
        await program.choose(entry);
        before = await program.windows();
        await program.press('Форма1', 'Кнопка1');
        const window = await program.newWindow(before);
        check(`${entry}: ${window.name} opens with its caption`, window.title.length > 0, window);
        check(`${entry}: ${window.name} lies whole on the page`, whole(window.frame, desktop), window.frame);
        check(`${entry}: ${window.name} is active`, window.active, window);
        await program.press(window.name, 'Кнопка1');
        await program.waitFor(async () => (await program.text(window.name, 'Фокус')).trim() !== '', 'фокус');
        await program.press(window.name, 'Кнопка2');
        await program.waitFor(async () => (await program.text(window.name, 'Угол')).trim() !== '', 'зона');
        check(`${entry}: no notice for its defaults`, (await program.windows()).length === before.length + 1);
        await program.shoot(shot);
    }
    // Qt draws the page's texts in the program's own font, laid out without
    // HarfBuzz and with none of the font's kerning: each caption whole in
    // every window, its results shown.
    equal('the page has the program\'s font alone', await page.evaluate(() => window.lenscalc.lenscalcFonts()),
          'DejaVu Sans');
    equal('every caption fits its control', await page.evaluate(() => window.lenscalc.lenscalcMisfits()), '');
    await program.choose('KR11');
    await program.press('Форма1', 'Кнопка1');
    await program.settle();
    const front = (await program.windows()).find((w) => w.name === 'Форма2');
    check('OK brings the open window to the front, active', front.active, front);

    // The help box, closed with its button.
    before = await program.windows();
    await program.press('Форма1', 'Справка');
    const help = await program.newWindow(before);
    equal('help: the box\'s title', help.title, 'Справка');
    await program.shoot('web-help');
    await program.pressAt(help.inner.x + help.inner.width - 50, help.inner.y + help.inner.height - 22);
    equal('help: its button closes it', (await program.windows()).length, before.length);

    // Closed with Enter, the box gives the focus back to the main window,
    // whose keys then work at once; Alt opens the menu as F10 does.
    await program.press('Форма1', 'Справка');
    await program.newWindow(before);
    await page.keyboard.press('Enter');
    await program.settle();
    const afterHelp = await program.windows();
    equal('help: Enter closes it', afterHelp.length, before.length);
    check('help: the main window is active again', afterHelp.some((w) => w.name === 'Форма1' && w.active), afterHelp);
    const menuOpen = async () => !!(await program.find('Форма1', 'KR1')).rect;
    const leaveMenu = async () => {
        for (let i = 0; i < 3 && await menuOpen(); i += 1) {
            await page.keyboard.press('Escape');
            await program.settle();
        }
        await page.keyboard.press('Escape');
        await program.settle();
    };
    await page.keyboard.press('F10');
    await program.settle();
    check('help: then F10 opens the menu', await menuOpen());
    await leaveMenu();
    await page.keyboard.press('Alt');
    await program.settle();
    await page.keyboard.press('ArrowDown');
    await program.settle();
    check('Alt, then Down, opens the menu', await menuOpen());
    await leaveMenu();
    equal('ru-RU: no page errors', program.errors.join('\n'), '');

    await browser.close();
    await server.stop();

    // English, with a server again: results in English form.
    const again = await serve(path.resolve(siteDir));
    const origin2 = `http://localhost:${again.port}/`;
    browser = await launch('en-US');
    page = await browser.newPage();
    await page.setViewport(desktop);
    program = new Program(page, false);
    await program.open(origin2);
    equal('en-US: the browser\'s language', await page.evaluate(() => navigator.language), 'en-US');
    await typicalRequest(program, 'en-US', desktop, '.');
    await program.shoot('web-Форма2-en-US');
    equal('en-US: no page errors', program.errors.join('\n'), '');

    // The last window closed ends the program: the page says so, and its
    // button starts the program again.
    const closedPage = async (label) => {
        await page.waitForFunction(() => document.documentElement.dataset.state !== 'running', {timeout: 5000})
            .catch(() => {});
        await program.settle();
        equal(`${label}: the page says the calculator has closed`,
              await page.$eval('#message', (e) => e.textContent), 'Калькулятор закрыт.');
        const restart = await page.evaluate(() => {
            const button = document.getElementById('restart');
            return !!button && !button.hidden && button.textContent === 'Запустить снова';
        });
        check(`${label}: with a button that starts it again`, restart);
        equal(`${label}: no page errors`, program.errors.join('\n'), '');
        return restart;
    };
    // Starts the program again by the page's button, or by a reload where
    // the page has none, so that the checks after these go on.
    const startAgain = async (restart) => {
        program = new Program(page, false);
        await Promise.all([page.waitForNavigation(), restart ? page.click('#restart') : page.reload()]);
        await page.waitForFunction(() => window.lenscalc && JSON.parse(window.lenscalc.lenscalcWindows()).length > 0,
                                   {timeout: 60000});
    };
    await program.closeWindow('Форма2');
    equal('closing: the other window first leaves the main one', (await program.windows()).map((w) => w.name).join(), 'Форма1');
    await program.closeWindow('Форма1');
    await startAgain(await closedPage('closing the main window last'));
    equal('closing: the button starts the calculator again', (await program.windows())[0].name, 'Форма1');
    await program.choose('KR11');
    before = await program.windows();
    await program.press('Форма1', 'Кнопка1');
    await program.newWindow(before);
    await program.closeWindow('Форма1');
    equal('closing: the main window first leaves the other one', (await program.windows()).map((w) => w.name).join(), 'Форма2');
    await program.press('Форма2', 'Кнопка1');
    await program.waitFor(async () => (await program.text('Форма2', 'Фокус')).trim() !== '', '"фокус" without the main window');
    equal('closing: and it still works', await program.text('Форма2', 'Фокус'), '2.1');
    await program.closeWindow('Форма2');
    await closedPage('closing the main window first');
    await program.shoot('web-closed');
    await browser.close();

    // A phone: 390 × 844, touch only.
    browser = await launch('ru-RU');
    page = await browser.newPage();
    await page.setUserAgent('Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 ' +
                            '(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36');
    await page.setViewport({...phone, isMobile: true, hasTouch: true, deviceScaleFactor: 2});
    program = new Program(page, true);
    await program.open(origin2);
    await program.shoot('web-phone-Форма1');
    await typicalRequest(program, 'phone', phone, ',');
    await program.shoot('web-phone-Форма2');
    await program.press('Форма2', 'Расстояние');
    check('phone: a text box brings up the on-screen keyboard',
          await page.evaluate(() => document.activeElement && document.activeElement.tagName === 'INPUT'));
    equal('phone: a number box brings up the number keys', await page.evaluate(() => document.activeElement.inputMode),
          'decimal');
    await page.keyboard.press('End');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('20');
    await program.settle();
    equal('phone: what the keyboard types reaches the text box', await program.text('Форма2', 'Расстояние'), '20');
    await program.press('Форма2', 'Кнопка2');
    await program.waitFor(async () => (await program.text('Форма2', 'ЗонаГ')) === '45,7', '"зона" at 20 m');
    await program.shoot('web-phone-20m');
    equal('phone: no page errors', program.errors.join('\n'), '');

    // Turned to landscape: the calculation window beside the main one, and
    // the page scrolls to what does not fit, here its lowest rows (the
    // browser's own bars leave 300 of the screen's 390 pixels).
    const landscape = {width: 844, height: 300};
    await page.setViewport({...landscape, isMobile: true, hasTouch: true, deviceScaleFactor: 3});
    await program.settle();
    await program.settle();
    const turned = await program.windows();
    const tMain = turned.find((w) => w.name === 'Форма1');
    const tCalc = turned.find((w) => w.name === 'Форма2');
    check('landscape: the calculation window goes beside the main one',
          tCalc.frame.x >= tMain.frame.x + tMain.frame.width && tCalc.frame.x + tCalc.frame.width <= landscape.width &&
          tCalc.frame.y < tMain.frame.y + tMain.frame.height, [tMain.frame, tCalc.frame]);
    const extent = await page.evaluate(() => ({width: document.documentElement.scrollWidth,
                                              height: document.documentElement.scrollHeight}));
    check('landscape: the page scrolls to all of it',
          tCalc.frame.x + tCalc.frame.width <= extent.width && tCalc.frame.y + tCalc.frame.height <= extent.height,
          [tCalc.frame, extent]);
    await program.shoot('web-landscape');
    // Turned, the phone's resolution changed: each window is drawn anew at
    // it, its canvas as many pixels as it shows, not one of the old size
    // stretched (the main window's caption half again too big, and cut off).
    const canvases = await page.evaluate(() => [...document.querySelector('#qt-shadow-container').shadowRoot
        .querySelectorAll('.qt-window canvas')].map((c) => [c.width, c.height,
        Math.round(c.getBoundingClientRect().width * devicePixelRatio),
        Math.round(c.getBoundingClientRect().height * devicePixelRatio)]));
    check('landscape: every window drawn at the phone\'s new resolution',
          canvases.length >= 2 && canvases.every(([w, h, cw, ch]) => w === cw && h === ch), canvases);
    await program.press('Форма2', 'Расстояние');
    await page.keyboard.press('End');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('25');
    await program.settle();
    await program.press('Форма2', 'Кнопка2');
    await program.waitFor(async () => !['', '45,7'].includes(await program.text('Форма2', 'ЗонаГ')), '"зона" at 25 m');
    check('landscape: its lowest row works', (await program.text('Форма2', 'ЗонаГ')) !== '45,7');
    await program.shoot('web-landscape-scrolled');

    // The page lets the user zoom: two fingers over a window zoom it, one
    // finger there is the program's; on the zoomed page the taps on the
    // enlarged controls still hit them.
    check('phone: the page lets the user zoom', await page.$eval('meta[name=viewport]',
          (m) => !/user-scalable\s*=\s*(no|0)|maximum-scale\s*=\s*1(\.0*)?(\D|$)/.test(m.content)));
    await page.evaluate(() => window.scrollTo(0, 0));
    const okButton = await program.find('Форма1', 'Кнопка1');
    await program.pinch(okButton.rect.x + okButton.rect.width / 2, okButton.rect.y + okButton.rect.height / 2);
    const scale = await page.evaluate(() => window.visualViewport.scale);
    check('phone: two fingers over a window zoom in', scale > 1.5, scale);
    // One finger is the program's, over a window and over the screen beside
    // the windows: the browser does not take it to pan the zoomed view, and
    // so does not cancel it for Qt (pointercancel). The finger goes 40 px,
    // far past the few after which the browser would take it for a pan;
    // over the window, along the goal line, where it changes nothing.
    const view = () => page.evaluate(() => [window.visualViewport.pageLeft, window.visualViewport.pageTop]);
    await page.evaluate(() => {
        window.cancelled = 0;
        document.addEventListener('pointercancel', () => { window.cancelled += 1; }, true);
    });
    const goal = (await program.find('Форма1', 'Lb1')).rect;
    const mainFrame = (await program.windows()).find((w) => w.name === 'Форма1').frame;
    for (const [where, x, y] of [['a window', goal.x + goal.width / 2, goal.y + goal.height / 2],
        ['the screen beside the windows', mainFrame.x + mainFrame.width / 2, mainFrame.y + mainFrame.height + 40]]) {
        const at = await program.onScreen(x, y);
        const viewBefore = await view(); // once the point is in view
        await page.evaluate(() => { window.cancelled = 0; });
        await program.drag(at.x, at.y, -40, -40);
        const cancelled = await page.evaluate(() => window.cancelled);
        check(`phone: on the zoomed page a finger drawn over ${where} stays the program's`, cancelled === 0,
              {cancelled, viewBefore, viewAfter: await view()});
    }
    // The tap, on the page zoomed 2× from its corner, as the browser's zoom
    // leaves it.
    await page.evaluate(() => window.scrollTo(0, 0));
    const cdp = await page.target().createCDPSession();
    await cdp.send('Emulation.setPageScaleFactor', {pageScaleFactor: 2});
    await cdp.detach();
    await program.settle();
    await program.press('Форма1', 'KR');
    // Qt draws the menu at the zoomed page's resolution: on a slow machine
    // that may take longer than a frame or two.
    let menuShown = false;
    for (let i = 0; i < 50 && !menuShown; i += 1) {
        menuShown = !!(await program.find('Форма1', 'KR1')).rect;
        if (!menuShown) {
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
    }
    check('phone: a tap on the zoomed page hits its control', menuShown,
          await page.evaluate(() => [window.visualViewport.scale, window.visualViewport.pageLeft, window.visualViewport.pageTop]));
    await program.shoot('web-phone-zoomed');
    equal('phone: no page errors after all', program.errors.join('\n'), '');
    await browser.close();

    // From a plain http:// address elsewhere than this machine the program
    // runs, and the page says it will not start without a network.
    browser = await launch('ru-RU', ['--host-resolver-rules=MAP lenscalc.test 127.0.0.1']);
    page = await browser.newPage();
    program = new Program(page, false);
    await program.open(`http://lenscalc.test:${again.port}/`);
    check('plain http: the program runs', (await program.windows()).length === 1);
    check('plain http: the page says it needs the network',
          await page.$eval('#banner', (e) => !e.hidden && e.textContent.includes('без сети она не откроется')));
    await page.screenshot({path: path.join(shotDir, 'web-plain-http.png')});
    await page.click('#banner-close');
    check('plain http: the note closes', await page.$eval('#banner', (e) => e.hidden));
    await browser.close();

    // Qt draws the windows on 2D canvases: a browser without WebGL runs
    // the program too, and computes with it.
    browser = await launch('ru-RU', ['--disable-webgl']);
    page = await browser.newPage();
    await page.setViewport(desktop);
    program = new Program(page, false);
    await program.open(origin2);
    check('no WebGL: the browser has none', await page.evaluate(() =>
        !document.createElement('canvas').getContext('webgl')));
    await typicalRequest(program, 'no WebGL', desktop, ',');
    equal('no WebGL: no page errors', program.errors.join('\n'), '');
    await browser.close();

    // A browser without WebAssembly's exceptions (older than the page
    // supports, whose validator refuses them) is told so, not sent to check
    // its network.
    browser = await launch('ru-RU');
    page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
        WebAssembly.validate = () => false;
    });
    await page.goto(origin2);
    await page.waitForFunction(() => ['error', 'running'].includes(document.documentElement.dataset.state),
                               {timeout: 60000});
    equal('no wasm exceptions: the message', await page.$eval('#message', (e) => e.textContent),
          'Этот браузер не поддерживает исключения WebAssembly, без которых калькулятор не работает.');
    await browser.close();

    // Opened from a file, the page says how to serve it.
    browser = await launch('ru-RU', ['--allow-file-access-from-files']);
    page = await browser.newPage();
    await page.goto('file://' + path.resolve(siteDir, 'index.html'));
    await page.waitForFunction(() => document.documentElement.dataset.state === 'error', {timeout: 20000});
    equal('file://: the message', await page.$eval('#message', (e) => e.textContent),
          'Калькулятор не запускается из файла.');
    await page.screenshot({path: path.join(shotDir, 'web-file.png')});
    await browser.close();
    await again.stop();
}

run(main);
