import JSZip from "jszip";
import * as XLSX from "xlsx";
import { checkUnpackable, MAX_UNPACK_BYTES, zipUnpackedTotal } from "../../src/modules/dms/lib/rawLimits";
import { sanitizeHtml } from "../../src/modules/dms/lib/sanitizeHtml";
import { wordToHtml } from "../../src/modules/dms/lib/wordToHtml";
import { withoutCellExtras, workbookSheets } from "../../src/modules/dms/lib/workbookSheets";

const PIXEL = "data:image/png;base64,iVBORw0KGgo=";

describe("sanitizeHtml", () => {
  it.each([
    ["<p>a</p><script>alert(1)</script>", "<p>a</p>"],
    ['<p onclick="x()">a</p>', "<p>a</p>"],
    ['<a href="javascript:alert(1)">x</a>', "<a>x</a>"],
    ['<a href="data:text/html,hi">x</a>', "<a>x</a>"],
    ['<a href="https://example.dz/a" target="_top">x</a>', '<a href="https://example.dz/a">x</a>'],
    ['<a href="mailto:compta@example.dz">x</a>', '<a href="mailto:compta@example.dz">x</a>'],
    ['<img src="https://tracker.example/p.gif"><p>t</p>', "<p>t</p>"],
    [`<img src="${PIXEL}" srcset="https://x/y 2x">`, `<img src="${PIXEL}">`],
    ['<p style="position:fixed">s</p><style>p{}</style>', "<p>s</p>"],
    ["<table><tbody><tr><td>1</td></tr></tbody></table>", "<table><tbody><tr><td>1</td></tr></tbody></table>"],
    ['<iframe src="/"></iframe><object data="x"></object><embed src="x"><svg><script>1</script></svg><math></math>', ""],
    ['<form><input value="x"><button>b</button></form>', "b"],
    ["<h1>T</h1><ul><li><strong>b</strong></li></ul>", "<h1>T</h1><ul><li><strong>b</strong></li></ul>"],
  ])("%s → %s", (html, clean) => expect(sanitizeHtml(html)).toBe(clean));
});

async function zipOf(files: Record<string, string | Uint8Array>): Promise<Uint8Array> {
  const zip = new JSZip();
  for (const [name, content] of Object.entries(files)) zip.file(name, content);
  return zip.generateAsync({ type: "uint8array", compression: "DEFLATE" });
}

describe("unpack limits", () => {
  it("reads the unpacked total from the archive's directory and refuses what is too large", async () => {
    const zip = await zipOf({ "a.txt": "x".repeat(5000), "b.txt": "y".repeat(3000) });
    expect(zipUnpackedTotal(zip)).toBe(8000);
    expect(zipUnpackedTotal(new Uint8Array([1, 2, 3]))).toBeNull();
    expect(() => checkUnpackable(new Uint8Array(MAX_UNPACK_BYTES + 1))).toThrow("over 25 MB");
    // An archive whose directory promises more than the page may unpack.
    const bomb = await zipOf({ "big.bin": "z".repeat(100) });
    const view = new DataView(bomb.buffer, bomb.byteOffset, bomb.byteLength);
    const central = bomb.findIndex((_, i) => view.getUint32(i, true) === 0x02014b50);
    view.setUint32(central + 24, 210 * 1024 * 1024, true);
    expect(() => checkUnpackable(bomb)).toThrow("once unpacked");
  });
});

describe("workbookSheets", () => {
  it("converts every sheet in order to a table named after it", () => {
    const book = XLSX.utils.book_new();
    for (const name of ["Ventes", "Achats", "TVA"]) XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet([["Mois", name], ["Mars", 1200]]), name);
    const bytes = new Uint8Array(XLSX.write(book, { type: "array", bookType: "xlsx" }) as ArrayBuffer);
    const sheets = workbookSheets(bytes);
    expect(sheets.map((s) => s.name)).toEqual(["Ventes", "Achats", "TVA"]);
    expect(sheets[0]!.html).toContain('id="sheet-Ventes"');
    expect(sheets[2]!.html).toContain("<td");
    expect(sheets[0]!.html).not.toMatch(/<html|<body/);
    expect(sheets[0]!.html).not.toMatch(/<td[^>]* (?:id|data-[tvz])=/);
  });

  it("keeps a cell's spans and text when it drops the cell's extras", () => {
    expect(withoutCellExtras('<table id="sheet-A"><tr><td rowspan="2" data-t="s" data-v="a &quot;b&quot;" id="sheet-A-A1">a "b" id="x"</td></tr></table>')).toBe(
      '<table id="sheet-A"><tr><td rowspan="2">a "b" id="x"</td></tr></table>',
    );
  });
});

describe("wordToHtml", () => {
  it("turns a Word document into HTML that the sanitiser keeps readable", async () => {
    const body =
      '<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t>Contrat</w:t></w:r></w:p>' +
      '<w:p><w:hyperlink r:id="rId9"><w:r><w:t>cliquer</w:t></w:r></w:hyperlink></w:p>' +
      "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>Montant</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
    const docx = await zipOf({
      "[Content_Types].xml":
        '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>',
      "_rels/.rels":
        '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>',
      "word/_rels/document.xml.rels":
        '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" Target="javascript:alert(1)" TargetMode="External"/></Relationships>',
      "word/document.xml": `<?xml version="1.0"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><w:body>${body}</w:body></w:document>`,
    });
    const html = sanitizeHtml(await wordToHtml(docx.buffer.slice(docx.byteOffset, docx.byteOffset + docx.byteLength) as ArrayBuffer));
    expect(html).toContain("<h1>Contrat</h1>");
    expect(html).toContain("<td><p>Montant</p></td>");
    expect(html).toContain("<a>cliquer</a>");
    expect(html).not.toContain("javascript");
  });
});
