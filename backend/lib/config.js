// The backend's settings, all from environment variables. Every default is for a
// developer's machine; production sets its own keys (see backend/README.md).
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const backendDir = path.resolve(__dirname, '..');

function env(name, fallback) {
  const value = process.env[name];
  return value === undefined || value === '' ? fallback : value;
}

function readSecretFile(file) {
  try {
    return fs.readFileSync(file, 'utf8').trim();
  } catch {
    return '';
  }
}

function intSetting(name, fallback) {
  const text = env(name, String(fallback));
  const value = Number(text);
  if (!Number.isInteger(value)) throw new Error(`${name} must be an integer, got "${text}"`);
  return value;
}

// Read once per process: the server, the operator command and the tests share it.
function load() {
  const dataDir = path.resolve(env('TOMOKAZE_BACKEND_DIR', path.join(backendDir, '.data')));
  const host = env('TOMOKAZE_BACKEND_HOST', '127.0.0.1');
  const port = intSetting('TOMOKAZE_BACKEND_PORT', 1337);
  const mountPath = '/parse';
  const masterKey = env('TOMOKAZE_MASTER_KEY', readSecretFile(path.join(dataDir, 'master.key')));
  return {
    dataDir,
    host,
    port,
    mountPath,
    // The address clients use; behind a load balancer it is the balancer's.
    serverURL: env('TOMOKAZE_SERVER_URL', `http://${host}:${port}${mountPath}`),
    appId: env('TOMOKAZE_APP_ID', 'tomokaze-dev'),
    // Shipped inside the game, so not a secret: it only tells game requests apart.
    clientKey: env('TOMOKAZE_CLIENT_KEY', 'tomokaze-dev-client'),
    masterKey,
    // The operator command talks from the backend's own machine.
    masterKeyIps: env('TOMOKAZE_MASTER_KEY_IPS', '127.0.0.1,::1').split(',').map((s) => s.trim()),
    databaseURI: env('TOMOKAZE_DATABASE_URI', ''),
    maxLimit: intSetting('TOMOKAZE_MAX_LIMIT', 1000),
    // Parse processes on this machine; each takes one core under load.
    workers: intSetting('TOMOKAZE_WORKERS', 1),
    // The season a new backend starts in, until the operator sets another.
    firstSeason: intSetting('TOMOKAZE_FIRST_SEASON', 0),
    logLevel: env('TOMOKAZE_LOG_LEVEL', 'warn'),
    // The log file's name in logs/: several processes sharing a data folder each take their own.
    logName: env('TOMOKAZE_LOG_NAME', 'parse'),
    // Each process's log file grows to this many bytes, then starts anew (lib/log.js).
    logMaxBytes: intSetting('TOMOKAZE_LOG_MAX_BYTES', 10 * 1024 * 1024),
    // How long the health route waits for PostgreSQL.
    healthTimeoutMs: intSetting('TOMOKAZE_HEALTH_TIMEOUT_MS', 2000),
    // Developer save copies from the game's developer menu (lib/devSaves.js): off
    // unless asked for; backend/run asks for them on a developer's machine.
    devSaves: env('TOMOKAZE_DEV_SAVES', '0') === '1',
  };
}

module.exports = { load, backendDir };
