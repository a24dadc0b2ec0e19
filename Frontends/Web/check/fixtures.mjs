// The small broken builds the browser checks must catch: each is the real servable folder with one
// fault, and names the check that has to fail on it.
import { readFile, rm, writeFile } from "node:fs/promises";
import { join } from "node:path";

async function edit(file, change) {
  const text = await readFile(file, "utf8");
  const changed = change(text);
  if (changed === text) throw new Error(`the fixture changed nothing in ${file}`);
  await writeFile(file, changed);
}

export const FIXTURES = [
  {
    name: "a manifest without icons",
    check: "manifest",
    async breakSite(site) {
      await edit(join(site, "manifest.webmanifest"), (text) => {
        const manifest = JSON.parse(text);
        delete manifest.icons;
        return JSON.stringify(manifest, null, 2);
      });
    },
  },
  {
    name: "no service worker",
    check: "service worker",
    async breakSite(site) {
      await rm(join(site, "sw.js"));
    },
  },
  {
    name: "a cache list without the wasm",
    check: "offline",
    async breakSite(site) {
      await edit(join(site, "sw.js"), (text) => text.replace(/, "pipfold\.wasm"/, ""));
    },
  },
];
