import { createHash, randomBytes } from "node:crypto";

const digest = (token: string) => createHash("sha256").update(token).digest("base64url");

// Bearer tokens of this run. Only their digests are kept, so a saved state holds no usable token.
export class Sessions {
  private readonly byDigest = new Map<string, string>();

  open(userId: string): string {
    const token = randomBytes(32).toString("base64url");
    this.byDigest.set(digest(token), userId);
    return token;
  }

  userIdOf(token: string): string | undefined {
    return this.byDigest.get(digest(token));
  }

  clear(): void {
    this.byDigest.clear();
  }

  /** [token digest, user id] pairs, to save and give back to restore(). */
  entries(): [string, string][] {
    return [...this.byDigest];
  }

  restore(entries: [string, string][]): void {
    this.byDigest.clear();
    for (const [key, userId] of entries) this.byDigest.set(key, userId);
  }
}

export function bearerToken(header: string | undefined): string | undefined {
  const match = /^Bearer ([^\s]+)$/i.exec(header ?? "");
  return match?.[1];
}
