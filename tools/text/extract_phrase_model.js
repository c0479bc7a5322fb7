// Writes the Japanese phrase model of an installed `budoux` npm package as plain JSON:
// one object per feature (UW1..UW6, BW1..BW3, TW1..TW4), each mapping the characters
// around a boundary to an integer weight. The game's line breaker reads that file
// (third_party/budoux/ja.json) when it is built; scripts/update-phrase-model.sh runs this.
//
//   node tools/text/extract_phrase_model.js NODE_MODULES/budoux OUT.json
'use strict';
const fs = require('fs');
const path = require('path');

const [packageDir, out] = process.argv.slice(2);
if (!packageDir || !out) {
  console.error('usage: extract_phrase_model.js PACKAGE_DIR OUT.json');
  process.exit(2);
}
const version = require(path.resolve(packageDir, 'package.json')).version;
const { model } = require(path.resolve(packageDir, 'dist/data/models/ja.js'));

const features = Object.keys(model).sort();
const lines = features.map((feature) => {
  const weights = model[feature];
  const keys = Object.keys(weights).sort();
  for (const key of keys) {
    if (!Number.isInteger(weights[key])) throw new Error(`${feature}.${key}: not an integer weight`);
  }
  const body = keys.map((key) => `${JSON.stringify(key)}: ${weights[key]}`).join(', ');
  return `  ${JSON.stringify(feature)}: {${body}}`;
});
const text = `{\n  "version": ${JSON.stringify(version)},\n${lines.join(',\n')}\n}\n`;
fs.writeFileSync(out, text);
console.log(`${out}: budoux ${version}, ${features.length} features`);
