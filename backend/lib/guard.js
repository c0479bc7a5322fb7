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
const { kinds, parseTermClass, mayCreateTermClass, MAX_TEXT } = require('./gameClasses');
const schema = require('./schema');

const OWNER_KEY_HEADER = 'x-tomokaze-owner-key';
const OWNER_KEY = /^[\x21-\x7e]{16,256}$/;
const DUPLICATE_VALUE = 137;
const OPERATION_FORBIDDEN = 119;
const INVALID_VALUE = 111;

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

// Types come from the class's schema; this adds what the schema cannot say.
function checkValues(Parse, object, fields) {
  for (const name of object.dirtyKeys()) {
    const value = object.get(name);
    if (value === undefined || value === null) continue;
    if (fields[name] === 'Number' && !(Number.isInteger(value) && Math.abs(value) <= 2147483647)) {
      throw refuse(Parse, `${name} must be a 32-bit integer`, INVALID_VALUE);
    }
    if (fields[name] === 'String' && typeof value === 'string') {
      if (value.length > MAX_TEXT) throw refuse(Parse, `${name} is longer than ${MAX_TEXT} characters`, INVALID_VALUE);
      // PostgreSQL's text cannot hold U+0000; every other character is stored as sent.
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

function makeGuard(Parse, appId, mountPath) {
  const withTriggers = new Set();
  const made = new Map();

  function registerTriggers(className, kind) {
    if (withTriggers.has(className)) return;
    withTriggers.add(className);
    if (kind === 'Ranking') {
      Parse.Cloud.beforeSave(className, (request) => beforeSaveRanking(Parse, request));
      Parse.Cloud.beforeFind(className, beforeFindRanking);
    } else {
      Parse.Cloud.beforeSave(className, (request) => beforeSaveStartInfo(Parse, request));
    }
  }

  // Once per class and process; a failed attempt is tried again by the next request.
  function ensureClass(className, kind) {
    if (!made.has(className)) {
      const making = schema.createTermClass(Parse, appId, className, kind);
      made.set(className, making);
      making.catch(() => made.delete(className));
    }
    return made.get(className);
  }

  async function prepare(className) {
    const parsed = parseTermClass(className);
    if (!parsed) return;
    registerTriggers(className, parsed.kind);
    if (mayCreateTermClass(className)) await ensureClass(className, parsed.kind);
  }

  // Runs before Parse sees the request: a term class gets its triggers before its
  // first read or write in this process, and is made on its first request.
  const classPath = new RegExp(`^${mountPath}/+classes/+([^/]+)`, 'i');
  function middleware(req, res, next) {
    const m = classPath.exec(req.path);
    if (!m) return next();
    let className;
    try {
      className = decodeURIComponent(m[1]);
    } catch {
      return next();
    }
    prepare(className).then(
      () => next(),
      (error) => {
        console.error(`could not prepare class ${className}:`, error);
        res.status(500).json({ code: 1, error: 'the server could not prepare the class' });
      },
    );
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
