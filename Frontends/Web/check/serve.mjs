// Serves a folder on 127.0.0.1 as a static site: the browser build for `make serve-web` and the checks.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};

/// Starts serving `folder` on 127.0.0.1:`port` (0: any free port); resolves to the server once it listens.
/// Only files inside the folder are served, and the `extras` (URL path to file); a path that leaves
/// the folder, or is not a file, is a 404.
export function serveFolder(folder, port, extras = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
      let file = extras[path] ?? normalize(join(root, path));
      if (!extras[path] && file !== root && !file.startsWith(root + sep)) throw new Error("outside the folder");
      if ((await stat(file)).isDirectory()) file = join(file, "index.html");
      const body = await readFile(file);
      response.writeHead(200, {
        "Content-Type": TYPES[extname(file)] || "application/octet-stream",
        // Every load asks again: the service worker, not the HTTP cache, keeps the build for offline use.
        "Cache-Control": "no-cache",
      });
      response.end(request.method === "HEAD" ? undefined : body);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" });
      response.end("Not found\n");
    }
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => done(server));
  });
}

// `node serve.mjs FOLDER PORT`: serves until stopped.
if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port] = process.argv.slice(2);
  if (!folder || !port) {
    console.error("usage: node serve.mjs FOLDER PORT");
    process.exit(2);
  }
  try {
    const server = await serveFolder(folder, Number(port));
    console.log(`Pipfold is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops it)`);
  } catch (e) {
    console.error(`serve.mjs: cannot serve on 127.0.0.1:${port}: ${e.message}`);
    process.exit(1);
  }
}
