import { scryptSync, timingSafeEqual } from "node:crypto";

// Stored form: "scrypt$<salt hex>$<key hex>", key of 32 bytes made with N = 1024.
export function verifyPassword(password: string, stored: string): boolean {
  const [scheme, salt, keyHex] = stored.split("$");
  if (scheme !== "scrypt" || !salt || !keyHex) return false;
  const expected = Buffer.from(keyHex, "hex");
  const actual = scryptSync(password, salt, expected.length, { N: 1024 });
  return timingSafeEqual(actual, expected);
}
