// Once per browser-test run: the sandbox server, the UI built against it, a static server for the
// build and the headless Chromium the tests open their contexts in; all stopped and removed at the end.
import { rm } from "node:fs/promises";
import type { TestProject } from "vitest/node";
import { closeBrowser, launchBrowser } from "./browser";
import { buildUi } from "./buildUi";
import { startSandbox } from "./sandbox";
import { startStaticServer } from "./staticServer";

declare module "vitest" {
  export interface ProvidedContext {
    veskAppUrl: string;
    veskSandboxUrl: string;
    veskBrowserEndpoint: string;
  }
}

export default async function setup(project: TestProject) {
  const sandbox = await startSandbox();
  let distDir: string | null = null;
  let server: Awaited<ReturnType<typeof startStaticServer>> | null = null;
  let browser: Awaited<ReturnType<typeof launchBrowser>> | null = null;
  const teardown = async () => {
    await closeBrowser(browser, null);
    await server?.close();
    await sandbox.stop();
    if (distDir) await rm(distDir, { recursive: true, force: true });
  };
  try {
    distDir = await buildUi(`${sandbox.url}/api/v1`);
    server = await startStaticServer(distDir);
    browser = await launchBrowser();
  } catch (error) {
    await teardown();
    throw error;
  }
  project.provide("veskAppUrl", server.url);
  project.provide("veskSandboxUrl", sandbox.url);
  project.provide("veskBrowserEndpoint", browser.wsEndpoint());
  return teardown;
}
