// The game's backend: Parse Server on PostgreSQL, listening where the settings say,
// with the guard in front (lib/guard.js). Started by ./run; settings in lib/config.js.
// With TOMOKAZE_WORKERS above 1 it runs that many Parse processes on one port (the
// kernel spreads the connections among them), all on the same PostgreSQL.
'use strict';
const cluster = require('node:cluster');
const fs = require('node:fs');

// Parse's own start-up logger writes files unless told not to; the backend's log is lib/log.js.
process.env.PARSE_SERVER_LOGS_FOLDER = 'null';
const { ParseServer } = require('parse-server');
const FSFilesAdapter = require('@parse/fs-files-adapter');
const config = require('./lib/config').load();
const { clientRoutes } = require('./lib/gameClasses');
const { makeGuard } = require('./lib/guard');
const { makeHealth } = require('./lib/health');
const { LineLog } = require('./lib/log');
const { keepSchemaHooks } = require('./lib/schemaHooks');
const ParseConfig = require('parse-server/lib/Config');
const schema = require('./lib/schema');
const devSaves = require('./lib/devSaves');

function required(name, value) {
  if (!value) {
    console.error(`server: ${name} is not set (see backend/README.md)`);
    process.exit(2);
  }
  return value;
}

async function seedSeason(Parse) {
  const existing = await new Parse.Query('Season').first({ useMasterKey: true });
  if (!existing) await new Parse.Object('Season', { num: config.firstSeason }).save(null, { useMasterKey: true });
}

function starting(res) {
  res.status(503).json({ status: 'starting' });
}

// Each process writes a log of its own; workers are numbered from 1.
function openLog() {
  const name = cluster.isPrimary ? config.logName : `${config.logName}-${cluster.worker.id}`;
  return new LineLog({ file: `logs/${name}.log`, maxBytes: config.logMaxBytes, level: config.logLevel });
}

async function serve() {
  // The files adapter keeps files in "files/" under the working folder.
  fs.mkdirSync(config.dataDir, { recursive: true });
  process.chdir(config.dataDir);
  const log = openLog();
  const health = makeHealth({ appId: config.appId, timeoutMs: config.healthTimeoutMs, log });
  const healthPath = new RegExp(`^${config.mountPath}/+health/*$`, 'i');
  let guard;
  let ready = false;
  const middleware = (req, res, next) => {
    if (!ready) return starting(res);
    if (healthPath.test(req.path)) return health.answer(req, res);
    return guard.middleware(req, res, next);
  };
  const server = await ParseServer.startApp({
    appId: config.appId,
    clientKey: config.clientKey,
    masterKey: required('TOMOKAZE_MASTER_KEY', config.masterKey),
    masterKeyIps: config.masterKeyIps,
    databaseURI: required('TOMOKAZE_DATABASE_URI', config.databaseURI),
    // Tells every process when another one made a class.
    databaseOptions: { enableSchemaHooks: true },
    serverURL: `http://127.0.0.1:${config.port}${config.mountPath}`,
    publicServerURL: config.serverURL,
    mountPath: config.mountPath,
    host: config.host,
    port: config.port,
    filesAdapter: new FSFilesAdapter(),
    // The review file is looked up by its plain name; only the operator uploads it.
    // Clients upload nothing, but developer save copies when those are on.
    preserveFileName: true,
    fileUpload: devSaves.fileUploadSettings(config.devSaves),
    allowClientClassCreation: false,
    allowExpiredAuthDataToken: false,
    enableAnonymousUsers: false,
    routeAllowList: clientRoutes,
    maxLimit: config.maxLimit,
    loggerAdapter: log.parseAdapter(),
    logLevel: config.logLevel,
    // A refused write is logged once, by its error, without the row it carried.
    logLevels: { triggerBeforeError: 'silent' },
    verbose: false,
    // It would ask our own health route while the classes are still being made.
    verifyServerUrl: false,
    silent: true,
    middleware,
    cloud: (Parse) => {
      guard = makeGuard(Parse, { appId: config.appId, mountPath: config.mountPath, masterKey: config.masterKey, log });
      if (config.devSaves) devSaves.registerDevSaveTrigger(Parse);
    },
  });
  // The classes are made through the server's own routes, so after it listens;
  // until then every request, health too, hears that the server is starting.
  const Parse = global.Parse;
  await schema.createFixedClasses(Parse, config.appId);
  await seedSeason(Parse);
  await guard.registerExisting();
  keepSchemaHooks(ParseConfig.get(config.appId).database.adapter, log);
  ready = true;
  console.log(`server: listening on ${config.host}:${config.port}${config.mountPath} as ${config.appId}`);
  if (cluster.isPrimary) announceReady();
  else process.send('ready');
  const stop = () => server.handleShutdown().finally(() => process.exit(0));
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

// backend/run waits for this file: health alone would answer from the first
// worker while the others still start.
function announceReady() {
  if (process.env.TOMOKAZE_READY_FILE) fs.writeFileSync(process.env.TOMOKAZE_READY_FILE, `${process.pid}\n`);
}

function fork() {
  return new Promise((resolve, reject) => {
    const worker = cluster.fork();
    worker.once('message', (message) => message === 'ready' && resolve(worker));
    worker.once('exit', (code) => reject(new Error(`a worker stopped while starting (exit ${code})`)));
  });
}

// The first worker makes the classes and the Season object alone; the rest start
// after it, so they never race to make them.
async function supervise() {
  await fork();
  await Promise.all(Array.from({ length: config.workers - 1 }, fork));
  announceReady();
  let stopping = false;
  cluster.on('exit', (worker, code, signal) => {
    if (stopping) return;
    console.error(`server: worker ${worker.process.pid} stopped (${signal ?? code}); stopping all`);
    process.exit(1);
  });
  const stop = () => {
    stopping = true;
    for (const worker of Object.values(cluster.workers)) worker.process.kill('SIGTERM');
    cluster.on('exit', () => Object.keys(cluster.workers).length === 0 && process.exit(0));
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

const main = config.workers > 1 && cluster.isPrimary ? supervise : serve;
main().catch((error) => {
  console.error('server: could not start:', error);
  process.exit(1);
});
