// The health route the game asks before every operation: "ok" only while
// PostgreSQL answers a short query in time, so a player whose backend cannot
// reach its database sees the network notice, not a failed fetch. A database that
// is down fails the query at once; a frozen one is given up after the time-out.
// Checks arriving while one runs share it: a frozen database holds one connection.
'use strict';
const ParseConfig = require('parse-server/lib/Config');

function makeHealth({ appId, timeoutMs, log }) {
  let query = null;

  // One query at a time, kept until the database answers it.
  function ask() {
    if (!query) {
      const db = ParseConfig.get(appId).database.adapter._client;
      query = db.one('SELECT 1 AS ok').then(
        () => null,
        (error) => error.message,
      );
      query.finally(() => {
        query = null;
      });
    }
    return query;
  }

  // null when the database answered in time, else what went wrong.
  function check() {
    let timer;
    const timeout = new Promise((resolve) => {
      timer = setTimeout(() => resolve(`no answer within ${timeoutMs} ms`), timeoutMs);
    });
    return Promise.race([ask(), timeout]).finally(() => clearTimeout(timer));
  }

  async function answer(req, res) {
    const problem = await check();
    if (problem === null) return res.status(200).json({ status: 'ok' });
    log.line('warn', `health: the database does not answer: ${problem}`);
    return res.status(503).json({ status: 'unavailable' });
  }

  return { answer };
}

module.exports = { makeHealth };
