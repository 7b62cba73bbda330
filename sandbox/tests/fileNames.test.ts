import { describe, expect, it } from "vitest";
import { safeFileName } from "../src/dms/fileNames.js";

describe("safeFileName", () => {
  it.each([
    ["facture.pdf", "facture.pdf"],
    ["C:\\Users\\a\\scan 01.png", "scan 01.png"],
    ["../../etc/passwd", "passwd"],
    ["..", "file"],
    [".hidden", "hidden"],
    ["a\u0000b\nc.txt", "a_b_c.txt"],
    ['x<y>:"z"|?*.pdf', "x_y___z____.pdf"],
    ["", "file"],
    ["فاتورة.pdf", "فاتورة.pdf"],
    [`${"a".repeat(119)}📄.pdf`, `${"a".repeat(119)}📄`],
  ])("%j is stored as %j", (name, stored) => {
    expect(safeFileName(name)).toBe(stored);
  });
});
