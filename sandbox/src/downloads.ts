import { randomBytes } from "node:crypto";

interface Grant {
  fileKey: string;
  fileName: string;
  mimeType: string;
  expires: number;
}

// Short-lived download addresses: the address itself is the permission, so it is random and expires.
export class Downloads {
  private readonly grants = new Map<string, Grant>();

  constructor(private readonly lifetimeMs = 5 * 60_000) {}

  grant(fileKey: string, fileName: string, mimeType: string, now = Date.now()): string {
    this.prune(now);
    const id = randomBytes(24).toString("base64url");
    this.grants.set(id, { fileKey, fileName, mimeType, expires: now + this.lifetimeMs });
    return id;
  }

  lookup(id: string, now = Date.now()): Grant | undefined {
    const grant = this.grants.get(id);
    return grant && grant.expires > now ? grant : undefined;
  }

  clear(): void {
    this.grants.clear();
  }

  private prune(now: number): void {
    for (const [id, grant] of this.grants) if (grant.expires <= now) this.grants.delete(id);
  }
}
