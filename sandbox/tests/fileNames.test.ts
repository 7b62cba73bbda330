import { describe, expect, it } from "vitest";
import { safeFileName } from "../src/dms/fileNames.js";
import { sentFileName } from "../src/http/multipart.js";

describe("safeFileName", () => {
  it.each([
    ["facture.pdf", "facture.pdf"],
    ["C:\\Users\\a\\scan 01.png", "C_\\Users\\a\\scan 01.png"],
    ["l'été\\2026.png", "l'été\\2026.png"],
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

describe("sentFileName", () => {
  it.each([
    ['Re%C3%A7u %22n°5%22.png', 'Re%C3%A7u "n°5".png'],
    ["a%0d%0Ab.txt", "a\r\nb.txt"],
    ["100%25 net.pdf", "100%25 net.pdf"],
  ])("%j is read as %j", (raw, name) => {
    expect(sentFileName(raw)).toBe(name);
  });
});
