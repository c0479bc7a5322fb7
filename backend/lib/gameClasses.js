// The classes the game reads and writes, and nothing else: their names, fields and
// who may do what with them. A ranking and a starting-record class exist per ten-day
// term ("Ranking_2026_12_2_0": year, month, term 0-2 of the month, season).
'use strict';

const TERM_CLASS = /^(Ranking|StartInfo)_(\d{4})_(\d{2})_([012])_(\d{1,4})$/;

// Text fields are long enough for a 1,000-character name; beyond this a write is refused.
const MAX_TEXT = 4000;

// A score is the sum of the best day counts of the eight regions. The game posts
// nothing of 100 or less. The most days a region can take: every castle but the
// starting one falls in one battle (a lost battle ends the campaign); in a battle
// each warlord attacks at most once, throws one die per rank star (a die shows at
// most 6) and a die adds at most 5 days. So a campaign's days are at most
// (castles - 8) x 6 x 5 x (sum of every warlord's rank) = 54 x 30 x 812 for the
// master data (content/ShiroData0.json, content/BushoData0.json); the backend test
// works it out again from those files.
const MIN_SCORE = 101;
const MAX_SCORE = 1315440;

// The Season object's "num" is the season, or 9000 and more for maintenance, when
// "seasonNum" keeps the season.
const MAINTENANCE = 9000;
function keptSeason(season) {
  if (Number.isInteger(season?.seasonNum)) return season.seasonNum;
  return Number.isInteger(season?.num) && season.num < MAINTENANCE ? season.num : 0;
}

const kinds = {
  Ranking: {
    fields: {
      Name: 'String',
      Score: 'Number',
      UserName: 'String',
      Season: 'Number',
      Dummy: 'Boolean',
      Ignore: 'Boolean',
      AreaCount: 'Number',
      AreaScore: 'String',
      UnlockedBusho: 'Number',
      PlayCount: 'Number',
      RetireCount: 'Number',
      BuyEx: 'Boolean',
    },
    // Anyone reads the ranking and posts to it; the guard lets a player change only
    // their own row. Rows are never deleted by clients, and no client adds a field.
    clp: {
      find: { '*': true },
      count: { '*': true },
      get: { '*': true },
      create: { '*': true },
      update: { '*': true },
      delete: {},
      addField: {},
      protectedFields: { '*': [] },
    },
  },
  StartInfo: {
    fields: { shiroId: 'Number', shiroName: 'String' },
    // Sent and forgotten: only the operator reads the starting records.
    clp: {
      find: {},
      count: {},
      get: {},
      create: { '*': true },
      update: {},
      delete: {},
      addField: {},
      protectedFields: { '*': [] },
    },
  },
};

// Fixed classes, made when the server starts.
const fixedClasses = {
  // The service state: "num" is the season, or 9000 and more for maintenance, when
  // "seasonNum" keeps the season.
  Season: {
    fields: { num: 'Number', seasonNum: 'Number' },
    clp: {
      find: { '*': true },
      count: { '*': true },
      get: { '*': true },
      create: {},
      update: {},
      delete: {},
      addField: {},
      protectedFields: { '*': [] },
    },
  },
  // Which owner key a user name belongs to (its SHA-256, never the key). Server only.
  OwnerKey: {
    fields: { UserName: 'String', KeyHash: 'String' },
    clp: {
      find: {},
      count: {},
      get: {},
      create: {},
      update: {},
      delete: {},
      addField: {},
      protectedFields: { '*': [] },
    },
  },
};

// { kind, termIndex, season } for a term class name, or null for any other name.
function parseTermClass(className) {
  const m = TERM_CLASS.exec(className);
  if (!m) return null;
  const [, kind, year, month, term, season] = m;
  const monthNumber = Number(month);
  if (monthNumber < 1 || monthNumber > 12) return null;
  return { kind, termIndex: (Number(year) * 12 + monthNumber - 1) * 3 + Number(term), season: Number(season) };
}

function termIndexOf(date) {
  const term = date.getUTCDate() <= 10 ? 0 : date.getUTCDate() <= 20 ? 1 : 2;
  return (date.getUTCFullYear() * 12 + date.getUTCMonth()) * 3 + term;
}

// Players name the term by their own local date, a day either side of the server's:
// clients reach only the classes of the current season in the server's term and its
// two neighbours, so no client can fill the database with tables of far-off terms.
function isOpenTermClass(parsed, currentSeason, now = new Date()) {
  return parsed.season === currentSeason && Math.abs(parsed.termIndex - termIndexOf(now)) <= 1;
}

// Route patterns (regular expressions without anchors) that clients may use.
const clientRoutes = [
  'health',
  'classes/Season',
  'classes/Season/[A-Za-z0-9]+',
  'classes/(Ranking|StartInfo)_\\d{4}_\\d{2}_[012]_\\d{1,4}',
  'classes/(Ranking|StartInfo)_\\d{4}_\\d{2}_[012]_\\d{1,4}/[A-Za-z0-9]+',
];

module.exports = {
  kinds,
  fixedClasses,
  parseTermClass,
  isOpenTermClass,
  keptSeason,
  clientRoutes,
  MAX_TEXT,
  MIN_SCORE,
  MAX_SCORE,
  MAINTENANCE,
};
