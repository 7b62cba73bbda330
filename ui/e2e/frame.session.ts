// A signed-in session for the frame's browser tests: two companies, one per role.
import type { App } from "./support/app";
import type { HostSeed } from "./support/host/hostModel";

export const frameSeed = (overrides: Partial<HostSeed> = {}): HostSeed => ({
  token: "frame-token",
  user: { id: "u1", email: "comptable@vesk.dz", username: "comptable", created_at: null },
  companies: [
    { id: "c1", name: "SARL Atlas Sétif", role: "owner", permissions: ["entries:write"] },
    { id: "c2", name: "EURL Oran Négoce", role: "accountant", permissions: [] },
  ],
  access: [
    { company_id: "c1", role: "owner", permissions: ["entries:write"] },
    { company_id: "c2", role: "accountant", permissions: [] },
  ],
  currentCompanyId: "c1",
  ...overrides,
});

/** How long a poll may wait: the first page of a run also loads its code. */
export const soon = { timeout: 10_000 };

/**
 * The page errors a frame test cares about: the seed's token is unknown to the sandbox, so the
 * pages' own data loads are refused (401) and logged; those say nothing about the frame.
 */
export const frameErrors = (app: App): string[] =>
  app.pageErrors.filter((error) => !error.includes("Failed to load resource") && !error.includes("Invalid or expired token"));
