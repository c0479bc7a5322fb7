// What a client's request to a term class may look like, judged on the request as
// sent, before Parse reads it: the queries the game's ranking sends, and rows of
// plain values with the class's fields and types. Whatever else a client sends is
// refused with a Parse error code (4xx), never left to fail inside the database.
'use strict';
const { kinds, MAX_TEXT, MIN_SCORE, MAX_SCORE } = require('./gameClasses');

const INVALID_QUERY = 102;
const INVALID_JSON = 107;
const INCORRECT_TYPE = 111;
const OPERATION_FORBIDDEN = 119;

const INT32_MAX = 2147483647;
// Bounds of a query: the game asks for pages of at most 1,000 rows of one term.
const MAX_SKIP = INT32_MAX;
const MAX_CONDITIONS = 8;
const MAX_WHERE_TEXT = 4000;
const MAX_SORT_KEYS = 4;

class RequestError extends Error {
  constructor(code, message) {
    super(message);
    this.code = code;
  }
}

function refuse(code, message) {
  throw new RequestError(code, message);
}

// Fields a query may name: the class's own and the three every row has.
function queryFields(classFields) {
  return { ...classFields, objectId: 'Id', createdAt: 'Date', updatedAt: 'Date' };
}

function isPlainText(value) {
  return typeof value === 'string' && value.length <= MAX_TEXT && !value.includes('\u0000');
}

function isInt32(value) {
  return Number.isInteger(value) && Math.abs(value) <= INT32_MAX;
}

// A value compared with a field must have the field's type, or PostgreSQL fails.
function checkQueryValue(name, type, value) {
  const ok = {
    String: isPlainText,
    Number: (v) => typeof v === 'number' && Number.isFinite(v),
    Boolean: (v) => typeof v === 'boolean',
    Id: (v) => typeof v === 'string' && /^[A-Za-z0-9]{1,32}$/.test(v),
    Date: (v) => v?.__type === 'Date' && typeof v.iso === 'string' && !Number.isNaN(Date.parse(v.iso)),
  }[type](value);
  if (!ok) refuse(INVALID_QUERY, `${name} is compared with a value that is not a ${type}`);
}

const COMPARISONS = new Set(['$lt', '$lte', '$gt', '$gte', '$ne', '$eq']);

function checkCondition(name, type, condition) {
  const isOperators = condition !== null && typeof condition === 'object' && condition.__type === undefined;
  if (!isOperators) return checkQueryValue(name, type, condition);
  const operators = Object.keys(condition);
  if (operators.length === 0) refuse(INVALID_QUERY, `${name} has an empty condition`);
  for (const operator of operators) {
    if (operator === '$exists') {
      if (typeof condition.$exists !== 'boolean') refuse(INVALID_QUERY, '$exists takes true or false');
    } else if (COMPARISONS.has(operator)) {
      checkQueryValue(name, type, condition[operator]);
    } else {
      refuse(INVALID_QUERY, `the condition ${operator} is not one the game uses`);
    }
  }
}

// Equality and comparisons on the class's fields, joined by $or (one level deep).
function checkWhere(where, fields, depth = 0) {
  if (where === null || typeof where !== 'object' || Array.isArray(where)) refuse(INVALID_QUERY, 'where must be an object');
  for (const [name, condition] of Object.entries(where)) {
    if (name === '$or' && depth === 0) {
      if (!Array.isArray(condition) || condition.length === 0 || condition.length > MAX_CONDITIONS) {
        refuse(INVALID_QUERY, `$or takes 1 to ${MAX_CONDITIONS} conditions`);
      }
      for (const part of condition) checkWhere(part, fields, depth + 1);
    } else if (Object.hasOwn(fields, name)) {
      checkCondition(name, fields[name], condition);
    } else {
      refuse(INVALID_QUERY, `the query names ${name}, which is not a field of the class`);
    }
  }
}

function parseWhere(where) {
  if (typeof where !== 'string') return where;
  if (where.length > MAX_WHERE_TEXT) refuse(INVALID_QUERY, `where is longer than ${MAX_WHERE_TEXT} characters`);
  try {
    return JSON.parse(where);
  } catch {
    return refuse(INVALID_JSON, 'where is not valid JSON');
  }
}

// A count, a limit or a skip: a whole number from 0 within 32 bits, as text or number.
function wholeNumber(name, value, max) {
  const number = typeof value === 'string' && /^\d{1,10}$/.test(value) ? Number(value) : value;
  if (!Number.isInteger(number) || number < 0 || number > max) refuse(INVALID_QUERY, `${name} must be a whole number from 0 to ${max}`);
  return number;
}

function checkFieldList(parameter, text, fields, { descending, max }) {
  if (typeof text !== 'string' || text === '') refuse(INVALID_QUERY, `${parameter} must name fields`);
  const names = text.split(',');
  if (names.length > max) refuse(INVALID_QUERY, `${parameter} names at most ${max} fields`);
  for (const entry of names) {
    const name = descending && entry.startsWith('-') ? entry.slice(1) : entry;
    if (!Object.hasOwn(fields, name)) refuse(INVALID_QUERY, `${parameter} names ${entry}, which is not a field of the class`);
  }
}

const FIND_PARAMETERS = new Set(['where', 'limit', 'skip', 'order', 'keys', 'count']);

// The parameters of a find or count (query string and, for a method override, body)
// of a class with these fields.
function checkFind(classFields, parameters) {
  const fields = queryFields(classFields);
  for (const name of Object.keys(parameters)) {
    if (!FIND_PARAMETERS.has(name)) refuse(INVALID_QUERY, `the parameter ${name} is not one the game uses`);
  }
  if (parameters.where !== undefined) checkWhere(parseWhere(parameters.where), fields);
  if (parameters.limit !== undefined) wholeNumber('limit', parameters.limit, INT32_MAX);
  if (parameters.skip !== undefined) wholeNumber('skip', parameters.skip, MAX_SKIP);
  if (parameters.count !== undefined && ![0, 1, '0', '1', true, false].includes(parameters.count)) {
    refuse(INVALID_QUERY, 'count must be 1 or 0');
  }
  const allFields = Object.keys(fields).length;
  if (parameters.order !== undefined) checkFieldList('order', parameters.order, fields, { descending: true, max: MAX_SORT_KEYS });
  if (parameters.keys !== undefined) checkFieldList('keys', parameters.keys, fields, { descending: false, max: allFields });
}

// Reading one row by its id: only the fields to return may be named.
function checkGet(classFields, parameters) {
  for (const name of Object.keys(parameters)) {
    if (name !== 'keys') refuse(INVALID_QUERY, `the parameter ${name} is not one the game uses`);
  }
  if (parameters.keys !== undefined) checkFieldList('keys', parameters.keys, queryFields(classFields), { descending: false, max: 16 });
}

function checkPlainValue(name, type, value) {
  if (value === null) refuse(INCORRECT_TYPE, `${name} cannot be null`);
  if (typeof value === 'object') refuse(INCORRECT_TYPE, `${name} takes a plain value, not an operation or an object`);
  if (type === 'Number' && !isInt32(value)) refuse(INCORRECT_TYPE, `${name} must be a 32-bit integer`);
  if (type === 'Boolean' && typeof value !== 'boolean') refuse(INCORRECT_TYPE, `${name} must be true or false`);
  if (type === 'String') {
    if (typeof value !== 'string') refuse(INCORRECT_TYPE, `${name} must be a text`);
    if (value.length > MAX_TEXT) refuse(INCORRECT_TYPE, `${name} is longer than ${MAX_TEXT} characters`);
    // PostgreSQL's text cannot hold U+0000; every other character is stored as sent.
    if (value.includes('\u0000')) refuse(INCORRECT_TYPE, `${name} holds the character U+0000`);
  }
}

// A created or updated row: only the class's fields, each a plain value of its type
// (no null, no operation), so every stored row stays one the game can read. A new
// row carries every field.
function checkRow(kind, body, isCreate) {
  if (body === null || typeof body !== 'object' || Array.isArray(body)) refuse(INVALID_JSON, 'the body must be a JSON object');
  const { fields } = kinds[kind];
  for (const [name, value] of Object.entries(body)) {
    if (!Object.hasOwn(fields, name)) refuse(OPERATION_FORBIDDEN, `${name} is not a field of the game's rows`);
    checkPlainValue(name, fields[name], value);
  }
  if (isCreate) {
    const missing = Object.keys(fields).filter((name) => !Object.hasOwn(body, name));
    if (missing.length > 0) refuse(INCORRECT_TYPE, `a new row needs ${missing.join(', ')}`);
  }
  if (kind === 'Ranking' && body.Score !== undefined && (body.Score < MIN_SCORE || body.Score > MAX_SCORE)) {
    refuse(INCORRECT_TYPE, `Score must lie from ${MIN_SCORE} to ${MAX_SCORE}`);
  }
}

module.exports = { RequestError, checkFind, checkGet, checkRow, INVALID_QUERY, INVALID_JSON, OPERATION_FORBIDDEN };
