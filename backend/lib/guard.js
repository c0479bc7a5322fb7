// Keeps clients to what the game does: they read the ranking, post and update their
// own row, send starting records. Everything else needs the operator's master key.
//
// A row is a player's own when the request carries the player's owner key: a random
// secret the game makes once and keeps beside its user name. The first row posted
// under a user name binds that name to the key (its SHA-256 is kept in OwnerKey);
// from then on only requests with the same key may post or change rows of that name.
// User names are public (every ranking row shows one), so they prove nothing alone.
'use strict';
const crypto = require('node:crypto');
const express = require('express');
const ParseConfig = require('parse-server/lib/Config');
const { kinds, fixedClasses, parseTermClass, isOpenTermClass, keptSeason, MAX_TEXT } = require('./gameClasses');
const { RequestError, checkFind, checkGet, checkRow, INVALID_JSON } = require('./requests');
const schema = require('./schema');

const OWNER_KEY_HEADER = 'x-tomokaze-owner-key';
const OWNER_KEY = /^[\x21-\x7e]{16,256}$/;
const DUPLICATE_VALUE = 137;
const OPERATION_FORBIDDEN = 119;
const INVALID_VALUE = 111;
const OBJECT_NOT_FOUND = 101;
const SERVER_ERROR = 1;

function refuse(Parse, message, code = OPERATION_FORBIDDEN) {
  return new Parse.Error(code, message);
}

function ownerKeyHash(Parse, headers) {
  const key = headers?.[OWNER_KEY_HEADER];
  if (typeof key !== 'string' || !OWNER_KEY.test(key)) {
    throw refuse(Parse, `posting needs the player's owner key in ${OWNER_KEY_HEADER}`);
  }
  return crypto.createHash('sha256').update(key).digest('hex');
}

function sameHash(a, b) {
  return a.length === b.length && crypto.timingSafeEqual(Buffer.from(a), Buffer.from(b));
}

async function boundKeyHash(Parse, userName) {
  const bound = await new Parse.Query('OwnerKey').equalTo('UserName', userName).first({ useMasterKey: true });
  return bound?.get('KeyHash');
}

function checkKey(Parse, bound, keyHash) {
  if (!bound || !sameHash(bound, keyHash)) throw refuse(Parse, 'this row belongs to another player');
}

// Rows of a name nobody has bound (the operator's dummy rows) belong to no player.
async function checkOwnerOfRow(Parse, userName, keyHash) {
  checkKey(Parse, typeof userName === 'string' ? await boundKeyHash(Parse, userName) : undefined, keyHash);
}

// A first post binds the name to the key; later posts must bring the same key.
async function bindOrCheckOwner(Parse, userName, keyHash) {
  const bound = await boundKeyHash(Parse, userName);
  if (bound) return checkKey(Parse, bound, keyHash);
  try {
    await new Parse.Object('OwnerKey', { UserName: userName, KeyHash: keyHash }).save(null, { useMasterKey: true });
  } catch (error) {
    // Two first posts of one name at once: the one that bound it decides.
    if (error.code !== DUPLICATE_VALUE) throw error;
    await checkOwnerOfRow(Parse, userName, keyHash);
  }
}

// The request was judged as sent (lib/requests.js); this checks the row as Parse
// will store it, in case a request reached Parse by another way.
function checkValues(Parse, object, fields) {
  for (const name of object.dirtyKeys()) {
    if (!(object.op(name) instanceof Parse.Op.Set)) throw refuse(Parse, `${name} takes a plain value`, INVALID_VALUE);
    const value = object.get(name);
    if (value === undefined || value === null) throw refuse(Parse, `${name} cannot be removed`, INVALID_VALUE);
    if (fields[name] === 'Number' && !(Number.isInteger(value) && Math.abs(value) <= 2147483647)) {
      throw refuse(Parse, `${name} must be a 32-bit integer`, INVALID_VALUE);
    }
    if (fields[name] === 'String' && typeof value === 'string') {
      if (value.length > MAX_TEXT) throw refuse(Parse, `${name} is longer than ${MAX_TEXT} characters`, INVALID_VALUE);
      if (value.includes('\u0000')) throw refuse(Parse, `${name} holds the character U+0000`, INVALID_VALUE);
    }
  }
}

function publicACL(Parse) {
  const acl = new Parse.ACL();
  acl.setPublicReadAccess(true);
  acl.setPublicWriteAccess(true);
  return acl;
}

// Fields a row keeps from its creation; only the operator changes them.
const FIXED_RANKING_FIELDS = ['UserName', 'Dummy', 'Ignore', 'ACL'];

async function beforeSaveRanking(Parse, request) {
  if (request.master) return;
  const keyHash = ownerKeyHash(Parse, request.headers);
  const row = request.object;
  checkValues(Parse, row, kinds.Ranking.fields);
  if (!request.original) {
    if (row.get('Ignore') === true) throw refuse(Parse, 'only the operator sets Ignore');
    const userName = row.get('UserName');
    if (typeof userName !== 'string' || userName.length === 0 || userName.length > 128) {
      throw refuse(Parse, 'UserName must be a text of 1 to 128 characters', INVALID_VALUE);
    }
    row.set('Ignore', false);
    row.setACL(publicACL(Parse));
    await bindOrCheckOwner(Parse, userName, keyHash);
    return;
  }
  // Sending a kept field again with its stored value changes nothing and is let through.
  for (const name of FIXED_RANKING_FIELDS) {
    if (row.dirty(name) && (name === 'ACL' || row.get(name) !== request.original.get(name))) {
      throw refuse(Parse, `only the operator changes ${name}`);
    }
  }
  await checkOwnerOfRow(Parse, request.original.get('UserName'), keyHash);
}

function beforeSaveStartInfo(Parse, request) {
  if (request.master) return;
  checkValues(Parse, request.object, kinds.StartInfo.fields);
  request.object.setACL(publicACL(Parse));
}

// A count without a condition would come from PostgreSQL's estimate of the table's
// size; the ranking asks for exact counts, so every count gets a condition.
function beforeFindRanking(request) {
  if (request.count) request.query.exists('objectId');
}

function sameSecret(a, b) {
  return typeof a === 'string' && typeof b === 'string' && sameHash(hashOf(a), hashOf(b));
}

function hashOf(text) {
  return crypto.createHash('sha256').update(text).digest('hex');
}

function makeGuard(Parse, { appId, mountPath, masterKey, log }) {
  const db = () => ParseConfig.get(appId).database.adapter._client;
  // Classes known to exist, with their triggers registered (Parse keys triggers by
  // class name): only classes that were made, never a name a client merely asked for.
  const existing = new Set();
  const making = new Map();
  let seasonLookup = null;

  function registerTriggers(className, kind) {
    if (existing.has(className)) return;
    existing.add(className);
    if (kind === 'Ranking') {
      Parse.Cloud.beforeSave(className, (request) => beforeSaveRanking(Parse, request));
      Parse.Cloud.beforeFind(className, beforeFindRanking);
    } else {
      Parse.Cloud.beforeSave(className, (request) => beforeSaveStartInfo(Parse, request));
    }
  }

  // Another process may have made it: the database's list of classes decides, and
  // this process's copy of the schema is read again before Parse serves the class.
  async function classExists(className, kind) {
    if (existing.has(className)) return true;
    const found = await db().oneOrNone('SELECT 1 FROM "_SCHEMA" WHERE "className" = $1', [className]);
    if (!found) return false;
    await ParseConfig.get(appId).database.loadSchema({ clearCache: true });
    registerTriggers(className, kind);
    return true;
  }

  // Once per class and process at a time; a failed attempt is tried again by the next request.
  async function ensureClass(className, kind) {
    if (existing.has(className)) return;
    if (!making.has(className)) {
      const made = schema.createTermClass(Parse, appId, className, kind).then(() => registerTriggers(className, kind));
      making.set(className, made);
      made.finally(() => making.delete(className)).catch(() => {});
    }
    await making.get(className);
  }

  // The season clients may post in: read from the Season object on every request
  // (a table of one row), so an operator's change holds at once in every process.
  // Requests arriving together share one read.
  function currentSeason() {
    if (!seasonLookup) {
      seasonLookup = db()
        // "seasonNum" is a column only once the operator has set a season.
        .oneOrNone('SELECT row_to_json(s) AS season FROM "Season" s ORDER BY "createdAt" LIMIT 1')
        .then((row) => keptSeason(row?.season))
        .finally(() => {
          seasonLookup = null;
        });
    }
    return seasonLookup;
  }

  function isMaster(req) {
    return sameSecret(req.get('x-parse-master-key'), masterKey);
  }

  function answer(res, status, body) {
    res.status(status).json(body);
  }

  function refused(req, res, error) {
    const status = error.code === OBJECT_NOT_FOUND ? 404 : 400;
    log.refused(req, error.code, error.message);
    answer(res, status, { code: error.code, error: error.message });
  }

  // The request as Parse will route it: a POST with "_method" is that method.
  function effectiveMethod(req) {
    const override = req.method === 'POST' ? req.body?._method : undefined;
    if (override === undefined) return req.method;
    if (typeof override !== 'string' || !['GET', 'PUT', 'DELETE'].includes(override.toUpperCase())) {
      throw new RequestError(OPERATION_FORBIDDEN, 'that method override is not one the game uses');
    }
    return override.toUpperCase();
  }

  function withoutOverride(body) {
    if (body === null || typeof body !== 'object' || Array.isArray(body)) return body;
    const { _method, ...rest } = body;
    return rest;
  }

  // The parameters of a read: the query string, and the body of a method override.
  function readParameters(req, body) {
    return { ...(req.method === 'POST' && body !== null && typeof body === 'object' ? body : {}), ...req.query };
  }

  async function guardClient(req, res, next, className, parsed, objectId) {
    if (!isOpenTermClass(parsed, await currentSeason())) {
      throw new RequestError(OPERATION_FORBIDDEN, "clients reach only the current season's classes of this term and its neighbours");
    }
    const method = effectiveMethod(req);
    const body = withoutOverride(req.body);
    const { fields } = kinds[parsed.kind];
    if (method === 'GET') {
      // Only the operator reads the starting records.
      if (parsed.kind !== 'Ranking') throw new RequestError(OPERATION_FORBIDDEN, 'Permission denied');
      const parameters = readParameters(req, body);
      if (objectId) checkGet(fields, parameters);
      else checkFind(fields, parameters);
      if (await classExists(className, parsed.kind)) return next();
      // Nobody posted this term yet: an empty answer, and nothing made.
      if (objectId) throw new RequestError(OBJECT_NOT_FOUND, 'Object not found.');
      const count = ['1', 1, true].includes(parameters.count);
      return answer(res, 200, count ? { results: [], count: 0 } : { results: [] });
    }
    if (method === 'DELETE') throw new RequestError(OPERATION_FORBIDDEN, 'rows are deleted by the operator only');
    const isCreate = method === 'POST' && !objectId;
    if (!isCreate && !(method === 'PUT' && objectId)) throw new RequestError(OPERATION_FORBIDDEN, 'that request is not one the game sends');
    checkRow(parsed.kind, body, isCreate);
    if (isCreate) await ensureClass(className, parsed.kind);
    else if (!(await classExists(className, parsed.kind))) throw new RequestError(OBJECT_NOT_FOUND, 'Object not found.');
    return next();
  }

  // Clients read the season state; only the operator changes it.
  function guardSeason(req, next, objectId) {
    if (effectiveMethod(req) !== 'GET') throw new RequestError(OPERATION_FORBIDDEN, 'only the operator changes the season');
    const parameters = readParameters(req, withoutOverride(req.body));
    if (objectId) checkGet(fixedClasses.Season.fields, parameters);
    else checkFind(fixedClasses.Season.fields, parameters);
    next();
  }

  // The operator's requests go through as they are; a row posted to a class that
  // does not exist yet finds it made with its indexes.
  async function guardMaster(req, next, className, parsed) {
    if (req.method === 'GET') await classExists(className, parsed.kind);
    else await ensureClass(className, parsed.kind);
    next();
  }

  async function guard(req, res, next, className, objectId) {
    const master = isMaster(req);
    if (className === 'Season') return master ? next() : guardSeason(req, next, objectId);
    const parsed = parseTermClass(className);
    if (!parsed) return next();
    return master ? guardMaster(req, next, className, parsed) : guardClient(req, res, next, className, parsed, objectId);
  }

  // Runs before Parse sees a request: reads its JSON body (a body that is not JSON
  // is refused here, in one line), and judges every request to the game's classes:
  // answers finds of term classes not made yet, makes a term's class on its first post.
  const classPath = new RegExp(`^${mountPath}/+classes/+([^/]+)(?:/+([^/]+))?/*$`, 'i');
  const filesPath = new RegExp(`^${mountPath}/+files(/|$)`, 'i');
  const readJson = express.json({ type: (req) => !req.is('multipart/form-data'), limit: '1mb' });
  function middleware(req, res, next) {
    // Files keep their bodies as sent.
    if (filesPath.test(req.path)) return next();
    readJson(req, res, (bodyError) => {
      if (bodyError) return refused(req, res, new RequestError(INVALID_JSON, 'the body is not JSON of at most 1 MB'));
      const m = classPath.exec(req.path);
      if (!m) return next();
      let className;
      try {
        className = decodeURIComponent(m[1]);
      } catch {
        return next();
      }
      Promise.resolve()
        .then(() => guard(req, res, next, className, m[2]))
        .catch((error) => {
          if (error instanceof RequestError) return refused(req, res, error);
          log.line('error', `could not serve ${req.method} ${className}: ${error.message}`);
          return answer(res, 500, { code: SERVER_ERROR, error: 'the server could not serve the request' });
        });
    });
  }

  // Triggers for the classes of earlier terms, made by earlier runs.
  async function registerExisting() {
    for (const className of await schema.existingClassNames(Parse)) {
      const parsed = parseTermClass(className);
      if (parsed) registerTriggers(className, parsed.kind);
    }
  }

  return { middleware, registerExisting };
}

module.exports = { makeGuard, OWNER_KEY_HEADER };
