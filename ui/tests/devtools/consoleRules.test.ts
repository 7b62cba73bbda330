import { describe, expect, it } from "vitest";
import { checkDownloadUrl, checkServerRoot, documentsQuery, formatSize, INITIAL_FILTERS, mimeSubtype } from "../../src/devtools/dmsConsole/consoleRules";
import { docsSlug } from "../../src/devtools/routeDemo/routeDemoRules";

describe("server root", () => {
  it.each([
    ["https://erp.example.dz", "https://erp.example.dz"],
    ["https://erp.example.dz/", "https://erp.example.dz"],
    ["http://127.0.0.1:8787", "http://127.0.0.1:8787"],
    ["http://localhost:8787/", "http://localhost:8787"],
    [" http://[::1]:9000 ", "http://[::1]:9000"],
  ])("accepts %s", (text, root) => {
    expect(checkServerRoot(text)).toEqual({ ok: true, value: root });
  });

  it.each(["http://erp.example.dz", "http://10.0.0.5:8787", "ftp://127.0.0.1", "javascript:alert(1)", "not a url", ""])(
    "refuses %s, so no token goes there",
    (text) => {
      expect(checkServerRoot(text).ok).toBe(false);
    },
  );
});

describe("download address", () => {
  it.each([
    ["https://files.example.dz/a.pdf", true],
    ["http://127.0.0.1:8787/files/abc", true],
    ["http://[::1]:8787/files/abc", true],
    ["http://files.example.dz/a.pdf", false],
    ["http://127.0.0.1.example.dz/a.pdf", false],
    ["blob:vesk://localhost/5b1c0e8e-8d3a-4f0e-9d55-4b1f2f0c7a11", true],
    ["data:application/pdf;base64,JVBERi0=", true],
    ["data:text/html,<script>alert(1)</script>", true],
    ["javascript:alert(document.domain)", false],
    ["ftp://files.example.dz/a.pdf", false],
    ["file:///etc/passwd", false],
    ["/relative/path", false],
    [null, false],
  ])("%s opens: %s", (url, opens) => {
    expect(checkDownloadUrl(url).ok).toBe(opens);
  });
});

describe("document query", () => {
  it("sends only the non-empty filters", () => {
    expect(documentsQuery(INITIAL_FILTERS)).toBe("range=6m");
    expect(documentsQuery({ range: "all", search: "facture 2024", doc_type: " ", tag_id: "t1", client_id: "" })).toBe(
      "range=all&search=facture+2024&tag_id=t1",
    );
  });
});

describe("sizes and types", () => {
  it.each([
    [0, "0 B"],
    [1023, "1023 B"],
    [1024, "1.0 KB"],
    [1536, "1.5 KB"],
    [1048575, "1024.0 KB"],
    [1048576, "1.0 MB"],
    [5 * 1048576 + 104858, "5.1 MB"],
    [null, "—"],
  ])("%s bytes read %s", (bytes, text) => {
    expect(formatSize(bytes)).toBe(text);
  });

  it.each([
    ["application/pdf", "pdf"],
    ["text/html", "html"],
    [null, "file"],
    ["weird", "file"],
  ])("%s shows %s", (mime, text) => {
    expect(mimeSubtype(mime)).toBe(text);
  });
});

describe("catch-all slug", () => {
  it.each([
    [undefined, "/", "none"],
    ["", "/", "none"],
    ["guide/setup/step1", "guide/setup/step1", "guide → setup → step1"],
    ["guide//setup/", "guide//setup/", "guide → setup"],
  ])("%s gives slug %s and segments %s", (rest, slug, segments) => {
    expect(docsSlug(rest)).toEqual({ slug, segments });
  });
});
