import { randomBytes } from "node:crypto";

// Bearer tokens of this run, kept in memory only.
export class Sessions {
  private readonly byToken = new Map<string, string>();

  open(userId: string): string {
    const token = randomBytes(32).toString("base64url");
    this.byToken.set(token, userId);
    return token;
  }

  userIdOf(token: string): string | undefined {
    return this.byToken.get(token);
  }

  clear(): void {
    this.byToken.clear();
  }
}

export function bearerToken(header: string | undefined): string | undefined {
  const match = /^Bearer ([^\s]+)$/i.exec(header ?? "");
  return match?.[1];
}
