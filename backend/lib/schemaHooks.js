// Parse hears of the classes other processes make on one PostgreSQL connection of
// its own (LISTEN "schema.change"). When the database restarts, that connection dies
// and Parse never opens another: the process would stop hearing and telling the
// others. This opens it again once the database answers.
'use strict';

const RETRY_MS = 1000;

function keepSchemaHooks(adapter, log) {
  let reopening = false;

  function watch() {
    const client = adapter._stream?.client;
    if (!client) return;
    const lost = () => {
      client.removeListener('error', lost);
      client.removeListener('end', lost);
      reopen();
    };
    client.on('error', lost);
    client.on('end', lost);
  }

  async function reopen() {
    if (reopening) return;
    reopening = true;
    log.line('warn', 'schema notifications: the connection was lost; opening it again');
    try {
      adapter._stream?.done();
    } catch {
      // Already closed.
    }
    delete adapter._stream;
    for (;;) {
      try {
        await adapter._listenToSchema();
        break;
      } catch {
        delete adapter._stream;
        await new Promise((resolve) => setTimeout(resolve, RETRY_MS));
      }
    }
    reopening = false;
    log.line('warn', 'schema notifications: listening again');
    watch();
  }

  watch();
}

module.exports = { keepSchemaHooks };
