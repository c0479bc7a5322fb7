// The operator's command; see usage below. Talks to the backend with the master key,
// which Parse accepts only from TOMOKAZE_MASTER_KEY_IPS (this machine by default).
'use strict';
const fs = require('node:fs');
const crypto = require('node:crypto');
const config = require('./lib/config').load();
const { Rest, termClassName } = require('./lib/rest');
const { keptSeason, MAINTENANCE } = require('./lib/gameClasses');

const usage = `usage: backend/admin COMMAND
  status                         the season state: what clients read, and the season kept
  season N                       set the season number (stays hidden while in maintenance)
  maintenance on|off             clients hear "maintenance" while on; off restores the season
  ignore USERNAME [off] [--class C]
                                 hide that player's row from everybody but its owner
  review-file VERSION [FILE]     upload the review file of app version VERSION ("1.2.0")
  review-file VERSION --remove   take it away again
  dummy COUNT [--class C]        post COUNT dummy rows with random scores
  dummy COUNT --bulk [--class C] the same rows written straight into PostgreSQL (for
                                 benchmarks of large terms: a million rows in seconds)
  rows [--class C]               list a ranking class, best first
C is a ranking class (Ranking_2026_12_2_0); by default the current term's of the season.`;

class UsageError extends Error {}

function takeOption(args, name) {
  const at = args.indexOf(name);
  if (at < 0) return undefined;
  const value = args[at + 1];
  if (value === undefined) throw new UsageError(`${name} needs a value`);
  args.splice(at, 2);
  return value;
}

function integer(text, what) {
  if (!/^\d+$/.test(text ?? '')) throw new UsageError(`${what} must be a whole number, got "${text}"`);
  return Number(text);
}

const rest = new Rest({
  url: process.env.TOMOKAZE_ADMIN_URL || `http://127.0.0.1:${config.port}${config.mountPath}`,
  appId: config.appId,
  masterKey: config.masterKey,
});

// The Season object: "num" is what clients read; "seasonNum" keeps the season while
// "num" says maintenance.
async function seasonObject() {
  const [season] = await rest.find('Season', { limit: '1' });
  if (!season) throw new Error('the backend has no Season object (it makes one when it starts)');
  return season;
}

async function rankingClass(args) {
  return takeOption(args, '--class') ?? termClassName('Ranking', keptSeason(await seasonObject()));
}

const commands = {
  async status() {
    const season = await seasonObject();
    console.log(`num ${season.num} (${season.num >= MAINTENANCE ? 'maintenance' : 'open'}), season ${keptSeason(season)}`);
  },

  async season([n]) {
    const seasonNum = integer(n, 'the season');
    if (seasonNum >= MAINTENANCE) throw new UsageError(`a season is below ${MAINTENANCE}`);
    const season = await seasonObject();
    const num = season.num >= MAINTENANCE ? season.num : seasonNum;
    await rest.update('Season', season.objectId, { num, seasonNum });
    console.log(`season ${seasonNum}${num >= MAINTENANCE ? ' (still in maintenance)' : ''}`);
  },

  async maintenance([state]) {
    if (state !== 'on' && state !== 'off') throw new UsageError('maintenance on|off');
    const season = await seasonObject();
    const seasonNum = keptSeason(season);
    await rest.update('Season', season.objectId, { num: state === 'on' ? MAINTENANCE : seasonNum, seasonNum });
    console.log(`maintenance ${state}`);
  },

  async ignore(args) {
    const className = await rankingClass(args);
    const [userName, off] = args;
    if (!userName || (off !== undefined && off !== 'off')) throw new UsageError('ignore USERNAME [off]');
    const [row] = await rest.find(className, { where: { UserName: userName }, limit: '1' });
    if (!row) throw new Error(`no row of ${userName} in ${className}`);
    await rest.update(className, row.objectId, { Ignore: off === undefined });
    console.log(`${className} ${userName}: Ignore ${off === undefined}`);
  },

  async 'review-file'([version, file]) {
    if (!version) throw new UsageError('review-file VERSION [FILE | --remove]');
    const name = `forReview${version.replaceAll('.', '')}.txt`;
    if (file === '--remove') {
      await rest.request('DELETE', `/files/${encodeURIComponent(name)}`);
      console.log(`removed ${name}`);
      return;
    }
    const bytes = file ? fs.readFileSync(file) : Buffer.from('review\n');
    const { url } = await rest.uploadFile(name, bytes);
    console.log(`uploaded ${name}: ${url}`);
  },

  async dummy(args) {
    const bulk = args.includes('--bulk');
    if (bulk) args.splice(args.indexOf('--bulk'), 1);
    const className = await rankingClass(args);
    const count = integer(args[0], 'COUNT');
    if (bulk) return bulkDummies(className, count, keptSeason(await seasonObject()));
    const season = keptSeason(await seasonObject());
    // A few posts at a time: 10,000 rows for a benchmark take seconds, not minutes.
    let next = 1;
    const poster = async () => {
      for (let i = next++; i <= count; i = next++) await rest.create(className, dummyRow(i, season));
    };
    await Promise.all(Array.from({ length: 16 }, poster));
    console.log(`posted ${count} dummy rows to ${className}`);
  },

  async rows(args) {
    const className = await rankingClass(args);
    for (let skip = 0; ; skip += config.maxLimit) {
      const rows = await rest.find(className, { order: 'Score,-updatedAt,objectId', limit: String(config.maxLimit), skip: String(skip) });
      for (const r of rows) {
        console.log([r.Score, r.UserName, r.updatedAt, r.Dummy ? 'dummy' : '', r.Ignore ? 'ignored' : '', JSON.stringify(r.Name)].join('\t'));
      }
      if (rows.length < config.maxLimit) break;
    }
  },
};

// Dummy rows as dummyRow makes them, written by PostgreSQL itself: the first goes
// through Parse so the class exists with its schema, the rest are one INSERT.
async function bulkDummies(className, count, season) {
  if (!/^Ranking_\d{4}_\d{2}_[0-2]_\d{1,4}$/.test(className)) throw new UsageError(`not a ranking class: ${className}`);
  if (count === 0) return;
  await rest.create(className, dummyRow(1, season));
  const { Client } = require('pg');
  const db = new Client({ connectionString: databaseURI() });
  await db.connect();
  try {
    // The class name was checked above; values go in as parameters.
    const inserted = await db.query(
      `INSERT INTO "${className}" ("objectId", "createdAt", "updatedAt", "Name", "Score", "UserName", "Season",
         "Dummy", "Ignore", "AreaCount", "AreaScore", "UnlockedBusho", "PlayCount", "RetireCount", "BuyEx",
         "_rperm", "_wperm")
       SELECT 'd' || substr(md5(random()::text || g::text), 1, 15), t, t, 'ダミー' || g, 300 + floor(random() * 1700),
         regexp_replace(lpad(floor(random() * 1e16)::bigint::text, 16, '0'), '(.{4})(.{4})(.{4})(.{4})', '\\1-\\2-\\3-\\4'),
         $1, true, false, 8, '', -1, -1, -1, false, '{*}', '{*}'
       FROM generate_series(2, $2::int) AS g, LATERAL (SELECT now() - random() * interval '1 day' AS t) AS at`,
      [season, count],
    );
    await db.query(`ANALYZE "${className}"`);
    console.log(`wrote ${inserted.rowCount + 1} dummy rows to ${className}`);
  } finally {
    await db.end();
  }
}

function databaseURI() {
  if (config.databaseURI) return config.databaseURI;
  const password = fs.readFileSync(`${config.dataDir}/pg.password`, 'utf8').trim();
  const port = fs.readFileSync(`${config.dataDir}/run/pg.port`, 'utf8').trim();
  return `postgres://tomokaze:${password}@127.0.0.1:${port}/tomokaze`;
}

// A row as the developer tool posts it: "Dummy" set, a user name of the game's form.
function dummyRow(i, season) {
  const digits = Array.from(crypto.randomBytes(16), (b) => b % 10).join('');
  return {
    Name: `ダミー${i}`,
    Score: 300 + crypto.randomInt(1700),
    UserName: digits.match(/.{4}/g).join('-'),
    Season: season,
    Dummy: true,
    Ignore: false,
    AreaCount: 8,
    AreaScore: '',
    UnlockedBusho: -1,
    PlayCount: -1,
    RetireCount: -1,
    BuyEx: false,
  };
}

async function main() {
  const [name, ...args] = process.argv.slice(2);
  if (name === 'help' || name === '--help') {
    console.log(usage);
    return;
  }
  const command = commands[name];
  if (!command) throw new UsageError(name ? `unknown command "${name}"` : 'no command');
  if (!config.masterKey) throw new Error('no master key: set TOMOKAZE_MASTER_KEY or start the backend with backend/run');
  await command(args);
}

main().catch((error) => {
  if (error instanceof UsageError) console.error(`admin: ${error.message}\n${usage}`);
  else console.error(`admin: ${error.message}`);
  process.exit(error instanceof UsageError ? 2 : 1);
});
