// The page around the game's module: fetches gamedata.dts with a progress
// bar, loads the player's storage (IndexedDB, where the game's settings
// folder lies), offers the settings panel, starts the game on Play, and
// shows the game's fatal-error text or its end over the canvas.
'use strict';

const programFolder = '/pattypanic';      // the game's folder, the site's files
const persistentRoot = '/persistent';     // the player's storage, kept across visits
const gameDataFile = 'gamedata.dts';

const $ = (id) => document.getElementById(id);
let language = 'E';
let running = false;
let errorShown = false;

function say(english, portuguese) {
  return language === 'E' ? english : portuguese;
}

function showLanguage() {
  document.documentElement.lang = language === 'E' ? 'en' : 'pt';
  for (const element of document.querySelectorAll('[data-en]')) {
    element.textContent = say(element.dataset.en, element.dataset.pt);
  }
}

function showMessage(text, isError) {
  $('message-text').textContent = text;
  $('message').classList.toggle('error', isError);
  $('message').hidden = false;
}

// --- the player's storage ------------------------------------------------------

function loadStorage() {
  FS.mkdir(persistentRoot);
  FS.mount(IDBFS, {}, persistentRoot);
  Module.addRunDependency('storage');
  FS.syncfs(true, (error) => {
    // Without storage (a private window may refuse IndexedDB) the game
    // still plays, with settings that last for this visit.
    if (error) console.warn('Patty Panic: the saved settings could not be read:', error);
    Module.removeRunDependency('storage');
  });
}

function saveStorage() {
  FS.syncfs(false, (error) => {
    if (error) console.warn('Patty Panic: the settings could not be saved:', error);
  });
}
// The game writes its own files (the best scores): they are saved every few
// seconds while it runs and when the page is left; the settings panel
// saves its own at once.
const saveEveryMs = 10000;
setInterval(() => { if (running) saveStorage(); }, saveEveryMs);
window.addEventListener('pagehide', () => { if (running) saveStorage(); });

// --- the data file -------------------------------------------------------------

// Read in chunks so the bar moves; a missing or unreadable file is left
// out, and the game then says so with its own fatal-error text.
async function fetchGameData() {
  Module.addRunDependency('gamedata');
  FS.mkdir(programFolder);
  try {
    const response = await fetch(gameDataFile);
    if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
    const total = Number(response.headers.get('Content-Length')) || 0;
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      if (total) $('progress').value = received / total;
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) { bytes.set(chunk, at); at += chunk.length; }
    FS.writeFile(programFolder + '/' + gameDataFile, bytes);
  } catch (error) {
    console.warn('Patty Panic: ' + gameDataFile + ' could not be fetched:', error.message);
  }
  Module.removeRunDependency('gamedata');
}

// --- the settings panel --------------------------------------------------------

const looks = ['texture', 'filter', 'flat'];
const volumes = ['music', 'sound'];
// The look of each quality level, as the settings file's schema has them.
const levelLooks = { '0': [false, false, true], '1': [true, false, false], '2': [true, true, false] };

function showVolume(id) {
  $(id + '-shown').value = $(id).value;
}

function showSettings() {
  const [look, ...savedVolumes] = Module.ccall('pp_web_read_settings', 'string', [], []).split('|');
  language = look[0];
  document.querySelector(`input[name=language][value=${language}]`).checked = true;
  looks.forEach((id, i) => { $(id).checked = look[1 + i] === '1'; });
  $('level').value = look[4];
  volumes.forEach((id, i) => { $(id).value = savedVolumes[i]; showVolume(id); });
  showLanguage();
  $('loading').hidden = true;
  $('settings').hidden = false;
  $('play').focus();
}

function matchLevel() {
  const look = looks.map((id) => $(id).checked);
  const level = Object.keys(levelLooks).find((k) => levelLooks[k].every((v, i) => v === look[i]));
  $('level').value = level ?? '-';
}

for (const radio of document.querySelectorAll('input[name=language]')) {
  radio.addEventListener('change', () => { language = radio.value; showLanguage(); });
}
$('level').addEventListener('change', () => {
  const look = levelLooks[$('level').value];
  if (look) looks.forEach((id, i) => { $(id).checked = look[i]; });
});
for (const id of looks) $(id).addEventListener('change', matchLevel);
for (const id of volumes) $(id).addEventListener('input', () => showVolume(id));

function play() {
  $('loading').hidden = true;
  $('settings').hidden = true;
  running = true;
  $('canvas').focus({ preventScroll: true });
  Module.callMain([]);
  // main returns once the first frame is drawn (the main loop then runs
  // from the browser's animation callback): the start-up benchmark's mark.
  window.ppFirstFrame = performance.now();
}

// Play (a click or Enter) is the player's first gesture, so the game's
// sound may start with it.
$('settings').addEventListener('submit', (event) => {
  event.preventDefault();
  const choices = [Number(language === 'E'), ...looks.map((id) => Number($(id).checked)),
                   ...volumes.map((id) => Number($(id).value))];
  if (Module.ccall('pp_web_write_settings', 'number', choices.map(() => 'number'), choices)) {
    saveStorage();
  }
  play();
});

// --- keys, sound and full screen -------------------------------------------------

const gameKeys = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Space']);
window.addEventListener('keydown', (event) => {
  if (event.code === 'F11') {
    event.preventDefault();
    toggleFullScreen();
    return;
  }
  if (!running) return;
  // The game's keys move the view, never the page.
  if (gameKeys.has(event.code)) event.preventDefault();
  // Browsers hold sound back until the player does something.
  const audio = Module.SDL2 && Module.SDL2.audioContext;
  if (audio && audio.state === 'suspended') audio.resume();
}, true);

function toggleFullScreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else {
    $('stage').requestFullscreen().catch((error) => console.warn('Patty Panic: no full screen:', error.message));
  }
  $('canvas').focus({ preventScroll: true });
}
$('fullscreen').addEventListener('click', toggleFullScreen);

// --- the module ------------------------------------------------------------------

var Module = {
  canvas: $('canvas'),
  preRun: [loadStorage, fetchGameData],
  // index.html?play starts at once with the saved settings (a link for a
  // player who has chosen them; the start-up benchmark); the sound then
  // waits for the first key.
  onRuntimeInitialized: () => (new URLSearchParams(location.search).has('play') ? play() : showSettings()),
  // The game's fatal-error text (its message box on the desktop).
  showErrorText(text) {
    errorShown = true;
    showMessage(text, true);
  },
  onExit() {
    running = false;
    saveStorage();
    if (!errorShown) showMessage(say('Thanks for playing. Reload the page to play again.',
                                     'Obrigado por jogar. Recarregue a página para jogar de novo.'), false);
  },
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
};
