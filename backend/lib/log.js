// The backend's log: one line per entry, never a stack trace or a request's body,
// in logs/parse-<process>.log under the data folder. A file that reaches its size
// bound becomes <name>.1 (the one before is dropped), so the logs hold at most twice
// the bound per process, however many requests are refused.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const LEVELS = ['error', 'warn', 'info', 'verbose', 'debug', 'silly'];
const MAX_LINE = 500;

function oneLine(value) {
  if (value instanceof Error) return `${value.code !== undefined ? `[${value.code}] ` : ''}${value.message}`;
  if (typeof value === 'string') return value;
  try {
    return JSON.stringify(value);
  } catch {
    return String(value);
  }
}

class LineLog {
  // { file, maxBytes, level }: entries above the level are dropped.
  constructor({ file, maxBytes, level }) {
    this.file = file;
    this.maxBytes = maxBytes;
    this.levelIndex = LEVELS.indexOf(level) < 0 ? 1 : LEVELS.indexOf(level);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    this.bytes = fs.existsSync(file) ? fs.statSync(file).size : 0;
  }

  line(level, ...parts) {
    if (LEVELS.indexOf(level) > this.levelIndex || level === 'silent') return;
    let text = parts.map(oneLine).filter((p) => p !== '').join(' ').replace(/\s+/g, ' ');
    if (text.length > MAX_LINE) text = `${text.slice(0, MAX_LINE)}…`;
    const entry = `${new Date().toISOString()} ${level} ${text}\n`;
    if (this.bytes + entry.length > this.maxBytes) this.rotate();
    try {
      fs.appendFileSync(this.file, entry);
      this.bytes += Buffer.byteLength(entry);
    } catch {
      // A full disk loses log lines, not requests.
    }
  }

  rotate() {
    try {
      fs.renameSync(this.file, `${this.file}.1`);
    } catch {
      // Nothing to rotate yet.
    }
    this.bytes = 0;
  }

  // A refused client request: what was asked and why it was refused.
  refused(req, code, message) {
    this.line('warn', `refused ${req.method} ${req.path} ${code}: ${message}`);
  }

  // Parse's logger adapter: Parse's own entries go through the same bounds.
  parseAdapter() {
    return {
      log: (level, message, ...meta) => this.line(level, message, ...meta.filter((m) => m instanceof Error || typeof m !== 'object' || m === null)),
      query: (options, callback) => {
        const none = [];
        if (callback) callback(none);
        return Promise.resolve(none);
      },
    };
  }
}

module.exports = { LineLog };
