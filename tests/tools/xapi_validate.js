#!/usr/bin/env node
// Checks an exported file of learning statements against the statement rules of version 1.0.3:
// node tests/tools/xapi_validate.js FILE
// FILE holds a JSON array of statements. Prints every problem found (statement number, path,
// what was expected, the value) and exits 1 when there is any, 2 when the file cannot be read.
'use strict';

const fs = require('fs');
const path = require('path');

let validate;
try {
  validate = require(path.join(__dirname, '..', '..', 'node_modules', 'xapi-validation')).default;
} catch (e) {
  console.error(`xapi_validate: the validation package is missing (run 'npm ci'): ${e.message}`);
  process.exit(2);
}

const file = process.argv[2];
if (!file) {
  console.error('usage: node tests/tools/xapi_validate.js FILE');
  process.exit(2);
}

let statements;
try {
  statements = JSON.parse(fs.readFileSync(file, 'utf8'));
} catch (e) {
  console.error(`xapi_validate: ${file}: ${e.message}`);
  process.exit(2);
}
if (!Array.isArray(statements)) {
  console.error(`xapi_validate: ${file}: expected a JSON array of statements`);
  process.exit(1);
}

function describe(warning) {
  const where = (warning.path || []).join('.');
  const kind = warning.typeName ? `not a valid ${warning.typeName}`
    : (warning.constructor && warning.constructor.name) || 'problem';
  let value;
  try {
    value = JSON.stringify(warning.data);
  } catch (e) {
    value = String(warning.data);
  }
  if (value && value.length > 200) value = value.slice(0, 200) + '…';
  return `${where}: ${kind} (${value})`;
}

let problems = 0;
statements.forEach((statement, index) => {
  for (const warning of validate(statement)) {
    problems += 1;
    console.log(`statement ${index}: ${describe(warning)}`);
  }
});

console.log(`xapi_validate: ${statements.length} statements, ${problems} problems`);
process.exit(problems > 0 ? 1 : 0);
