// Makes the game's classes with their fields, permissions and indexes, through the
// master key. Clients can make no class themselves (allowClientClassCreation is off).
'use strict';
const ParseConfig = require('parse-server/lib/Config');
const { kinds, fixedClasses } = require('./gameClasses');

const CLASS_EXISTS = 103;

// The ranking is read sorted by score, the latest update first among equals, and a
// player's row is found by user name: one index for each, and one row per user name.
const indexSql = {
  Ranking: (table) => [
    `CREATE UNIQUE INDEX IF NOT EXISTS "${table}_UserName" ON "${table}" ("UserName")`,
    `CREATE INDEX IF NOT EXISTS "${table}_order" ON "${table}" ("Score" ASC, "updatedAt" DESC, "objectId" ASC)`,
  ],
  StartInfo: () => [],
  Season: () => [],
  OwnerKey: (table) => [`CREATE UNIQUE INDEX IF NOT EXISTS "${table}_UserName" ON "${table}" ("UserName")`],
};

// PostgreSQL's "IF NOT EXISTS" is no guard against two processes making the same
// table or index at the same moment: a lock per class name in the database makes
// them take turns, and the later one finds everything made.
async function createClass(Parse, appId, className, definition, indexKind) {
  const db = ParseConfig.get(appId).database.adapter._client;
  await db.tx(async (t) => {
    await t.any('SELECT pg_advisory_xact_lock(hashtext($1))', [className]);
    const schema = new Parse.Schema(className);
    for (const [name, type] of Object.entries(definition.fields)) schema.addField(name, type);
    schema.setCLP(definition.clp);
    try {
      await schema.save();
    } catch (error) {
      if (error.code !== CLASS_EXISTS) throw error;
    }
    // Names in the SQL come from the fixed patterns of gameClasses, never from raw input.
    for (const statement of indexSql[indexKind](className)) await t.none(statement);
  });
}

function createTermClass(Parse, appId, className, kind) {
  return createClass(Parse, appId, className, kinds[kind], kind);
}

async function createFixedClasses(Parse, appId) {
  for (const [name, definition] of Object.entries(fixedClasses)) {
    await createClass(Parse, appId, name, definition, name);
  }
}

// Names of the classes that exist, for the triggers of earlier terms.
async function existingClassNames(Parse) {
  const schemas = await Parse.Schema.all();
  return schemas.map((s) => s.className);
}

module.exports = { createTermClass, createFixedClasses, existingClassNames };
