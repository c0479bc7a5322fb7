// A small client of Parse's REST interface, for the operator command and the tests:
// the same requests the game sends (docs/online.md), with or without the master key.
'use strict';

class RestError extends Error {
  constructor(status, body) {
    super(`HTTP ${status}: ${JSON.stringify(body)}`);
    this.status = status;
    this.code = body?.code;
  }
}

class Rest {
  // { url, appId, clientKey, masterKey, ownerKey }: masterKey for the operator,
  // ownerKey for a player.
  constructor(options) {
    this.options = options;
  }

  headers(extra) {
    const o = this.options;
    const headers = { 'X-Parse-Application-Id': o.appId, ...extra };
    if (o.masterKey) headers['X-Parse-Master-Key'] = o.masterKey;
    else if (o.clientKey) headers['X-Parse-Client-Key'] = o.clientKey;
    if (o.ownerKey) headers['X-Tomokaze-Owner-Key'] = o.ownerKey;
    return headers;
  }

  async request(method, path, { body, query, raw, contentType } = {}) {
    const url = new URL(this.options.url + path);
    for (const [key, value] of Object.entries(query ?? {})) {
      url.searchParams.set(key, typeof value === 'string' ? value : JSON.stringify(value));
    }
    const init = { method, headers: this.headers() };
    if (raw !== undefined) {
      init.body = raw;
      init.headers['Content-Type'] = contentType ?? 'application/octet-stream';
    } else if (body !== undefined) {
      init.body = JSON.stringify(body);
      init.headers['Content-Type'] = 'application/json';
    }
    const response = await fetch(url, init);
    const text = await response.text();
    let json;
    try {
      json = JSON.parse(text);
    } catch {
      json = { text };
    }
    if (!response.ok) throw new RestError(response.status, json);
    return json;
  }

  find(className, query = {}) {
    return this.request('GET', `/classes/${className}`, { query }).then((r) => r.results);
  }

  count(className, where) {
    const query = { count: '1', limit: '0' };
    if (where) query.where = where;
    return this.request('GET', `/classes/${className}`, { query }).then((r) => r.count);
  }

  create(className, fields) {
    return this.request('POST', `/classes/${className}`, { body: fields });
  }

  update(className, objectId, fields) {
    return this.request('PUT', `/classes/${className}/${objectId}`, { body: fields });
  }

  remove(className, objectId) {
    return this.request('DELETE', `/classes/${className}/${objectId}`);
  }

  uploadFile(name, bytes, contentType = 'text/plain') {
    return this.request('POST', `/files/${encodeURIComponent(name)}`, { raw: bytes, contentType });
  }
}

// The current term's class names from a date, as the game makes them.
function termClassName(prefix, season, date = new Date()) {
  const day = date.getDate();
  const term = day <= 10 ? 0 : day <= 20 ? 1 : 2;
  const month = String(date.getMonth() + 1).padStart(2, '0');
  return `${prefix}_${date.getFullYear()}_${month}_${term}_${season}`;
}

module.exports = { Rest, RestError, termClassName };
