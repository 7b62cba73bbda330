// Sign-in answers chosen by the signing-in address, so each failure the program handles can be produced.
export type LoginScenario =
  | { kind: "status"; status: number; error: string }
  | { kind: "bad-body" }
  | { kind: "slow" };

const SCENARIOS: Record<string, LoginScenario> = {
  "unauthorized@sandbox.test": { kind: "status", status: 401, error: "Invalid email or password" },
  "inactive@sandbox.test": { kind: "status", status: 403, error: "Account is not active" },
  "ratelimit@sandbox.test": { kind: "status", status: 429, error: "Too many sign-in attempts" },
  "error500@sandbox.test": { kind: "status", status: 500, error: "Internal server error" },
  "badbody@sandbox.test": { kind: "bad-body" },
  "slow@sandbox.test": { kind: "slow" },
};

export function loginScenario(email: string): LoginScenario | undefined {
  return SCENARIOS[email.toLowerCase()];
}
