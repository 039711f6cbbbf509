// A static server of the page folder on localhost, for the browser tests and for players
// (tools/bootstrap.sh web). `node serve.cjs DIR [PORT [HOST]]` prints the address and serves until
// stopped; HOST 0.0.0.0 lets a phone on the same network open it.
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
};

// Resolves with {server, url} once listening; port 0 picks a free one.
function serve(dir, port = 0, host = '127.0.0.1') {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let rel;
    try { rel = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch { res.writeHead(400).end(); return; }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(root, '.' + rel);
    if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) { res.writeHead(404).end('not found'); return; }
      res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                          'Content-Length': st.size, 'Cache-Control': 'no-cache'});
      fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve({server, url: `http://${host}:${server.address().port}/`}));
  });
}

module.exports = {serve};

if (require.main === module) {
  const [dir, port, host] = process.argv.slice(2);
  serve(dir || '.', Number(port || 8080), host || '127.0.0.1').then(({url}) => {
    console.log(`Bungeo is served at ${url}  (open it in a browser; Ctrl+C stops the server)`);
  });
}
