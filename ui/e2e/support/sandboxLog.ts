// The sandbox's request log, typed, and the entries of one method and path.
import type { SandboxClient } from "./app";

export interface LoggedRequest {
  method: string;
  path: string;
  status?: number;
}

export async function loggedRequests(sandbox: SandboxClient, method?: string, path?: string | RegExp): Promise<LoggedRequest[]> {
  const entries = (await sandbox.log()) as LoggedRequest[];
  return entries.filter((e) => (method === undefined || e.method === method) && (path === undefined || (typeof path === "string" ? e.path === path : path.test(e.path))));
}
