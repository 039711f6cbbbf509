// The page's web server, for players (tools/bootstrap.sh web) and for the browser tests and the
// measurement: npm's sirv serves the page folder with validators (ETag, Last-Modified), the
// precompressed copies the build made (.br, .gz) and byte ranges. Every answer says "no-cache": the
// browser asks again each time and gets a 304 while the file is the same.
//   node serve.cjs DIR [--https [CERT.pem KEY.pem]] [PORT [HOST]]
// HOST 0.0.0.0 lets a phone on the same network open it. Over plain http such a phone has no secure
// context (no service worker, no tab lock); --https serves with the certificate given, or with one
// made here once (kept beside the web libraries), and prints its SHA-256 fingerprint to compare with
// what the phone's browser shows before trusting it.
'use strict';
const http = require('node:http');
const https = require('node:https');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const crypto = require('node:crypto');
const {execFileSync} = require('node:child_process');
const sirv = require('sirv');

// Resolves with {server, url, bytes(), setRoot(dir)} once listening; port 0 picks a free one.
// bytes(): what the server has written to its sockets so far (headers and bodies), for counting a
// visit's download at the server. setRoot: serve another folder from the next request on (a new build).
function serve(dir, {port = 0, host = '127.0.0.1', tls = null} = {}) {
  let handler;
  const setRoot = (root) => {
    handler = sirv(path.resolve(root), {dev: false, etag: true, gzip: true, brotli: true,
                                        setHeaders: (res) => res.setHeader('Cache-Control', 'no-cache')});
  };
  setRoot(dir);
  const app = (req, res) => handler(req, res, () => res.writeHead(404).end('not found'));
  const server = tls ? https.createServer(tls, app) : http.createServer(app);
  let closedBytes = 0;
  const open = new Set();
  server.on(tls ? 'secureConnection' : 'connection', (socket) => {
    open.add(socket);
    socket.on('close', () => {
      closedBytes += socket.bytesWritten;
      open.delete(socket);
    });
  });
  const bytes = () => closedBytes + [...open].reduce((n, s) => n + s.bytesWritten, 0);
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      resolve({server, bytes, setRoot, url: `${tls ? 'https' : 'http'}://${host}:${server.address().port}/`});
    });
  });
}

// A self-made certificate for this machine's names and addresses, made once into `folder`.
function selfMadeCertificate(folder) {
  const cert = path.join(folder, 'cert.pem'), key = path.join(folder, 'key.pem');
  if (!fs.existsSync(cert) || !fs.existsSync(key)) {
    fs.mkdirSync(folder, {recursive: true, mode: 0o700});
    const names = ['DNS:localhost', 'DNS:' + os.hostname(), 'IP:127.0.0.1'];
    for (const list of Object.values(os.networkInterfaces()))
      for (const a of list || []) if (a.family === 'IPv4' && !a.internal) names.push('IP:' + a.address);
    execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
                             '-days', '825', '-subj', '/CN=Bungeo (self-made)', '-addext',
                             'subjectAltName=' + names.join(','), '-keyout', key, '-out', cert], {stdio: 'ignore'});
    fs.chmodSync(key, 0o600);
  }
  return {cert, key};
}

module.exports = {serve, selfMadeCertificate};

if (require.main === module) {
  const args = process.argv.slice(2);
  const dir = args.shift() || '.';
  let tls = null;
  if (args[0] === '--https') {
    args.shift();
    let files;
    if (args.length >= 2 && /\.(pem|crt|cer|key)$/.test(args[0])) files = {cert: args.shift(), key: args.shift()};
    else files = selfMadeCertificate(path.join(process.env.BUNGEO_WEB_CACHE || path.join(os.homedir(), '.cache/bungeo-web'), 'tls'));
    tls = {cert: fs.readFileSync(files.cert), key: fs.readFileSync(files.key)};
    console.log(`certificate ${files.cert}`);
    console.log(`SHA-256 fingerprint ${new crypto.X509Certificate(tls.cert).fingerprint256}`);
  }
  const [port, host] = args;
  serve(dir, {port: Number(port || 8080), host: host || '127.0.0.1', tls}).then(({url}) => {
    console.log(`Bungeo is served at ${url}  (open it in a browser; Ctrl+C stops the server)`);
  });
}
