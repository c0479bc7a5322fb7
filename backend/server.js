// The game's backend: Parse Server on PostgreSQL, listening where the settings say,
// with the guard in front (lib/guard.js). Started by ./run; settings in lib/config.js.
'use strict';
const fs = require('node:fs');
const { ParseServer } = require('parse-server');
const FSFilesAdapter = require('@parse/fs-files-adapter');
const config = require('./lib/config').load();
const { clientRoutes } = require('./lib/gameClasses');
const { makeGuard } = require('./lib/guard');
const schema = require('./lib/schema');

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

async function main() {
  // The files adapter keeps files in "files/" under the working folder.
  fs.mkdirSync(config.dataDir, { recursive: true });
  process.chdir(config.dataDir);
  let guard;
  let ready = false;
  const server = await ParseServer.startApp({
    appId: config.appId,
    clientKey: config.clientKey,
    masterKey: required('TOMOKAZE_MASTER_KEY', config.masterKey),
    masterKeyIps: config.masterKeyIps,
    databaseURI: required('TOMOKAZE_DATABASE_URI', config.databaseURI),
    serverURL: `http://127.0.0.1:${config.port}${config.mountPath}`,
    publicServerURL: config.serverURL,
    mountPath: config.mountPath,
    host: config.host,
    port: config.port,
    filesAdapter: new FSFilesAdapter(),
    // The review file is looked up by its plain name; only the operator uploads.
    preserveFileName: true,
    fileUpload: { enableForPublic: false, enableForAnonymousUser: false, enableForAuthenticatedUser: false },
    allowClientClassCreation: false,
    allowExpiredAuthDataToken: false,
    enableAnonymousUsers: false,
    routeAllowList: clientRoutes,
    maxLimit: config.maxLimit,
    logsFolder: 'logs',
    logLevel: config.logLevel,
    verbose: false,
    // It would ask our own health route while the classes are still being made.
    verifyServerUrl: false,
    silent: config.logLevel === 'silent',
    middleware: (req, res, next) => (ready ? guard.middleware(req, res, next) : starting(res)),
    cloud: (Parse) => {
      guard = makeGuard(Parse, config.appId, config.mountPath);
    },
  });
  // The classes are made through the server's own routes, so after it listens;
  // until then every request, health too, hears that the server is starting.
  const Parse = global.Parse;
  await schema.createFixedClasses(Parse, config.appId);
  await seedSeason(Parse);
  await guard.registerExisting();
  ready = true;
  console.log(`server: listening on ${config.host}:${config.port}${config.mountPath} as ${config.appId}`);
  const stop = () => server.handleShutdown().finally(() => process.exit(0));
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

main().catch((error) => {
  console.error('server: could not start:', error);
  process.exit(1);
});
