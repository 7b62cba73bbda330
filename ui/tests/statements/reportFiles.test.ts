import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import JSZip from "jszip";
import * as XLSX from "xlsx";
import { buildReportDocx } from "../../src/modules/ais/statements/files/reportDocx";
import { scriptParts } from "../../src/modules/ais/statements/files/wordXml";
import { buildReportPdf } from "../../src/modules/ais/statements/files/reportPdf";
import { buildReportXlsx } from "../../src/modules/ais/statements/files/reportXlsx";
import type { FontFiles } from "../../src/modules/ais/statements/files/pdfFonts";
import type { Statement } from "../../src/modules/ais/statements/report/statementTypes";
import { bilan, context, g50, tcr } from "./reportFixtures";

const dir = mkdtempSync(join(tmpdir(), "vesk-report-"));
// The font package the build copies the report font from.
const fontDir = "/usr/share/fonts/truetype/dejavu";
const diskFonts = async (): Promise<FontFiles> => ({
  regular: readFileSync(join(fontDir, "DejaVuSans.ttf")),
  bold: readFileSync(join(fontDir, "DejaVuSans-Bold.ttf")),
});

async function save(blob: Blob, name: string): Promise<string> {
  const path = join(dir, name);
  writeFileSync(path, Buffer.from(await blob.arrayBuffer()));
  return path;
}

const company = { nif: "000216001234567", nis: null, rc: "16/00-0123456B21" };

function sheetRows(bytes: ArrayBuffer, sheet: string): unknown[][] {
  const book = XLSX.read(bytes, { type: "array" });
  return XLSX.utils.sheet_to_json(book.Sheets[sheet]!, { header: 1, blankrows: true, defval: "" });
}

describe("report workbook", () => {
  it.each([
    ["G50", g50(), "G50", [["", "TOTAUX", 1234667.5, 300, 1234367.5]], [4, "Classe 4 — Tiers", 100, 300, -200]],
    ["TCR", tcr(), "TCR", [["", "RÉSULTAT NET DE L'EXERCICE", -250, ""]], ["", "TOTAL CHARGES", 1250, ""]],
  ] as const)("writes the %s figures as numbers", async (_name, statement, sheet, lastRows, someRow) => {
    const rows = sheetRows(await (await buildReportXlsx(statement, context(), company)).arrayBuffer(), sheet);
    expect(rows.slice(0, 6)).toEqual([
      ["SARL Atlas Distribution", "", "", "", ""].slice(0, rows[0]!.length),
      ["NIF", "000216001234567", ...Array(rows[1]!.length - 2).fill("")],
      ["RC", "16/00-0123456B21", ...Array(rows[2]!.length - 2).fill("")],
      ["Adresse", "12 Rue Didouche Mourad, Alger-Centre, 16 - Alger", ...Array(rows[3]!.length - 2).fill("")],
      ["G50", "Mars 2026", ...Array(rows[4]!.length - 2).fill("")],
      ["Généré le 15/12/2026", "Vesk — Logiciel comptable algérien", ...Array(rows[5]!.length - 2).fill("")],
    ]);
    expect(rows.slice(-lastRows.length)).toEqual(lastRows);
    expect(rows).toContainEqual(someRow);
  });

  it("writes both sides of a balance sheet with their totals", async () => {
    const bytes = await (await buildReportXlsx(bilan(), context({ title: "Bilan" }), null)).arrayBuffer();
    expect(XLSX.read(bytes, { type: "array" }).SheetNames).toEqual(["Actif", "Passif"]);
    expect(sheetRows(bytes, "Actif").at(-1)).toEqual(["", "TOTAL ACTIF", 310000, 60000, 250000, 5000]);
    expect(sheetRows(bytes, "Passif").at(-1)).toEqual(["", "TOTAL PASSIF", 250000, 5000]);
  });

  it("opens in LibreOffice with the same figures", async () => {
    const path = await save(await buildReportXlsx(g50(), context(), company), "g50.xlsx");
    execFileSync("soffice", ["--headless", `-env:UserInstallation=file://${dir}/lo`, "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", dir, path], {
      stdio: "ignore",
      timeout: 120_000,
    });
    const csv = readFileSync(join(dir, "g50.csv"), "utf8");
    expect(csv).toContain("4,Classe 4 — Tiers,100,300,-200");
    expect(csv).toContain(",TOTAUX,1234667.5,300,1234367.5");
  }, 150_000);
});

async function documentXml(statement = g50(), ctx = context()): Promise<{ zip: JSZip; xml: Document; text: string }> {
  const zip = await JSZip.loadAsync(await (await buildReportDocx(statement, ctx)).arrayBuffer());
  const text = await zip.file("word/document.xml")!.async("string");
  return { zip, text, xml: new DOMParser().parseFromString(text, "application/xml") };
}

describe("report Word file", () => {
  it("holds the five parts, an A4 page and parses with awkward text", async () => {
    const { zip, text, xml } = await documentXml(
      g50([{ cls: 4, label: "Tiers & <associés>\u0001 \"A\"", debit: 100, credit: 300 }]),
      context({ companyName: "شركة وهران للتوزيع" }),
    );
    expect(Object.keys(zip.files).filter((f) => !zip.files[f]!.dir).sort()).toEqual([
      "[Content_Types].xml",
      "_rels/.rels",
      "word/_rels/document.xml.rels",
      "word/document.xml",
      "word/styles.xml",
    ]);
    for (const part of Object.keys(zip.files).filter((f) => !zip.files[f]!.dir)) {
      const partText = await zip.file(part)!.async("string");
      expect(partText.startsWith('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>')).toBe(true);
      expect(new DOMParser().parseFromString(partText, "application/xml").getElementsByTagName("parsererror")).toHaveLength(0);
    }
    expect(xml.getElementsByTagName("parsererror")).toHaveLength(0);
    expect(text).toContain("Tiers &amp; &lt;associés&gt; &quot;A&quot;");
    expect(text).toMatch(/<w:pgSz w:w="11906" w:h="16838"\/><w:pgMar w:top="113" w:right="679" w:bottom="680" w:left="679"/);
    const ts = [...xml.getElementsByTagName("w:t")];
    expect(ts.every((t) => t.getAttribute("xml:space") === "preserve")).toBe(true);
    const arabicRun = ts.find((t) => t.textContent!.includes("شركة"))!.parentElement!;
    expect(arabicRun.getElementsByTagName("w:rtl")).toHaveLength(1);
    const styles = await zip.file("word/styles.xml")!.async("string");
    expect(styles).toContain('<w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:cs="Arial"/><w:sz w:val="18"/>');
  });

  it.each([
    ["Latin only", "Généré le 15 décembre 2026", [["Généré le 15 décembre 2026", false]]],
    ["a date in Arabic", "أُنشئ في 15 ديسمبر 2026", [["أُنشئ في ", true], ["15", false], [" ديسمبر ", true], ["2026", false]]],
    ["a bracketed Latin name", "شركة (SARL) وهران", [["شركة ", true], ["(SARL)", false], [" وهران", true]]],
    ["a leading sign", "= 19 %", [["= 19 %", false]]],
    ["Arabic signs at the edges", "- شركة: NIF", [["- شركة: ", true], ["NIF", false]]],
    ["a Latin label ending in a sign", "مشتريات Achat marchandises TVA 19 %", [["مشتريات ", true], ["Achat marchandises TVA 19 %", false]]],
    ["signs typed after a Latin stretch, before Arabic", "NIF: 0002 % (وهران)", [["NIF: 0002 %", false], [" (وهران)", true]]],
  ])("cuts %s into script runs", (_name, text, parts) => {
    expect(scriptParts(text).map((p) => [p.text, p.rtl])).toEqual(parts);
  });

  it("writes the Arabic footer and heading right to left with each Latin stretch as its own run", async () => {
    const arabic = context({ companyName: "شركة وهران للتوزيع", period: "مارس 2026", generatedLine: "أُنشئ في 15 ديسمبر 2026" });
    const { xml } = await documentXml(g50(), arabic);
    const paragraphs = [...xml.getElementsByTagName("w:p")];
    const footer = paragraphs.at(-1)!;
    expect(footer.textContent).not.toContain("Généré le");
    const runs = [...footer.getElementsByTagName("w:r")].filter((r) => r.textContent);
    expect(runs.slice(-4).map((r) => [r.textContent, r.getElementsByTagName("w:rtl").length])).toEqual([
      ["أُنشئ في ", 1],
      ["15", 0],
      [" ديسمبر ", 1],
      ["2026", 0],
    ]);
    expect(footer.getElementsByTagName("w:bidi")).toHaveLength(1);
    const subtitle = paragraphs[1]!;
    expect([...subtitle.getElementsByTagName("w:r")].map((r) => [r.textContent, r.getElementsByTagName("w:rtl").length])).toEqual([
      ["مارس ", 1],
      ["2026", 0],
      ["  |  ", 1],
      ["Système Comptable Financier (SCF)", 0],
    ]);
    const path = await save(await buildReportDocx(g50(), arabic), "g50-ar.docx");
    execFileSync("soffice", ["--headless", `-env:UserInstallation=file://${dir}/lo`, "--convert-to", "txt:Text", "--outdir", dir, path], {
      stdio: "ignore",
      timeout: 120_000,
    });
    expect(readFileSync(join(dir, "g50-ar.txt"), "utf8")).toContain("أُنشئ في 15 ديسمبر 2026");
  }, 150_000);

  it.each([
    ["G50", g50(), [[700, 4446, 1800, 1800, 1800], [3515, 3515, 3516]]],
    ["TCR", tcr(), [[680, 5366, 2250, 2250], [3515, 3515, 3516], [680, 5366, 2250, 2250], [3515, 3515, 3516]]],
    ["BILAN", bilan(), [[680, 4593, 1318, 1318, 1318, 1318], [3515, 3515, 3516], [680, 4593, 2636, 2636], [3515, 3515, 3516]]],
  ] as const)("gives every %s table a grid", async (_name, statement, grids) => {
    const { xml } = await documentXml(statement);
    const tables = [...xml.getElementsByTagName("w:tbl")];
    expect(tables.map((t) => [...t.getElementsByTagName("w:gridCol")].map((c) => Number(c.getAttribute("w:w"))))).toEqual(grids);
  });

  it("shows a loss and a credit balance in the loss colour, with a bad section colour replaced", async () => {
    const { xml } = await documentXml(tcr(), context({ title: "Compte de résultat", colour: "#059669" }));
    const cellOf = (label: string) => [...xml.getElementsByTagName("w:tr")].find((r) => r.textContent!.startsWith(label))!;
    const result = cellOf("RÉSULTAT NET DE L'EXERCICE");
    expect(result.textContent).toContain("250,00");
    expect(result.getElementsByTagName("w:color")[1]!.getAttribute("w:val")).toBe("991B1B");
    const g = await documentXml(g50());
    const row = [...g.xml.getElementsByTagName("w:tr")].find((r) => r.textContent!.includes("Classe 4"))!;
    const balance = [...row.getElementsByTagName("w:tc")].at(-1)!;
    expect(balance.textContent!.replace(/[\u202f\u00a0]/g, " ")).toBe("(200,00)");
    expect(balance.getElementsByTagName("w:color")[0]!.getAttribute("w:val")).toBe("991B1B");
    const b = await documentXml(bilan(), context({ colour: "#4f46e5" }));
    const bank = [...b.xml.getElementsByTagName("w:tr")].find((r) => r.textContent === "Trésorerie et équivalents")!;
    expect(bank.getElementsByTagName("w:color")[0]!.getAttribute("w:val")).toBe("4F46E5");
  });

  it("opens in LibreOffice with the same figures", async () => {
    const path = await save(await buildReportDocx(g50(), context()), "g50.docx");
    execFileSync("soffice", ["--headless", `-env:UserInstallation=file://${dir}/lo`, "--convert-to", "txt:Text", "--outdir", dir, path], {
      stdio: "ignore",
      timeout: 120_000,
    });
    const text = readFileSync(join(dir, "g50.txt"), "utf8").replace(/[\u202f\u00a0]/g, " ");
    expect(text).toContain("Classe 4 — Tiers");
    expect(text).toContain("(200,00)");
    expect(text).toContain("1 234 667,50");
  }, 150_000);
});

describe("report PDF", () => {
  const pdfText = (path: string) => execFileSync("pdftotext", ["-layout", path, "-"], { encoding: "utf8" });

  it.each([
    ["G50", g50(), ["BALANCE PAR CLASSE".toLowerCase(), "TOTAUX", "1 234 567,50", "200,00", "Vesk · 1 / 1"]],
    ["TCR", tcr(), ["TOTAL PRODUITS", "TOTAL CHARGES", "RÉSULTAT NET DE L'EXERCICE", "250,00", "Vesk · 2 / 2"]],
    ["BILAN", bilan(), ["TOTAL ACTIF", "TOTAL PASSIF", "310 000,00", "Vesk · 1 / 2", "Vesk · 2 / 2"]],
  ])("draws the %s with its totals and page footers", async (name, statement, expected) => {
    const text = pdfText(await save(await buildReportPdf(statement, context()), `${name}.pdf`)).replace(/ {2,}/g, " ");
    for (const e of expected) expect(text.toLowerCase()).toContain(e.toLowerCase());
  });

  it("keeps account numbers and amounts of 13 digits and the cents whole in their columns", async () => {
    const big = 9_999_999_999_999.99;
    const wide: Statement = {
      ...bilan(),
      report_type: "BILAN",
      data: {
        actif: [{ section: "Actif non courant (Immobilisations)", color: "#6366f1", rows: [{ num: "21541", label: "Matériel", brut: big, amort: big, net: -big, net_n1: big }] }],
        passif: [{ section: "Capitaux propres", color: "#8b5cf6", rows: [{ num: "10131", label: "Capital", net: big, net_n1: -big }] }],
      },
    };
    const g = g50([{ cls: 4, label: "Classe 4 — Tiers", debit: big, credit: 0 }]);
    const sheet = pdfText(await save(await buildReportPdf(wide, context()), "bilan-wide.pdf"));
    expect(sheet).toMatch(/21541 +Matériel +9 999 999 999 999,99 +9 999 999 999 999,99 +\(9 999 999 999 999,99\) +9 999 999 999 999,99/);
    expect(sheet).toMatch(/10131 +Capital +9 999 999 999 999,99 +\(9 999 999 999 999,99\)/);
    const month = pdfText(await save(await buildReportPdf(g, context()), "g50-wide.pdf"));
    expect(month).toMatch(/Classe 4 — Tiers +9 999 999 999 999,99 +- +9 999 999 999 999,99/);
  });

  it("draws an Arabic label holding a Latin stretch right to left, the stretch as typed", async () => {
    const statement = g50([{ cls: 6, label: "مشتريات Achat marchandises TVA 19 %", debit: 100, credit: 0 }]);
    const path = await save(await buildReportPdf(statement, context({ companyName: "شركة وهران للتوزيع" }), diskFonts), "g50-mixed.pdf");
    const words = [...execFileSync("pdftotext", ["-bbox", path, "-"], { encoding: "utf8" }).matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)"[^>]*>([^<]*)<\/word>/g)].map(
      ([, xMin, yMin, xMax, text]) => ({ xMin: Number(xMin), yMin: Number(yMin), xMax: Number(xMax), text: text! }),
    );
    const achat = words.find((w) => w.text === "Achat")!;
    const line = words.filter((w) => Math.abs(w.yMin - achat.yMin) < 1).sort((a, b) => a.xMin - b.xMin);
    const arabic = line.find((w) => /[\u0600-\u06ff\ufb50-\ufeff]/.test(w.text))!;
    // The Arabic word opens the line on the right; the Latin stretch reads left to right before it.
    expect(line.filter((w) => w.xMax < arabic.xMin).map((w) => w.text)).toEqual(["Achat", "marchandises", "TVA", "19", "%"]);
  });

  it("embeds the Arabic font only when a text needs it", async () => {
    const latin = await save(await buildReportPdf(g50(), context(), diskFonts), "latin.pdf");
    expect(execFileSync("pdffonts", [latin], { encoding: "utf8" })).not.toContain("DejaVu");
    const arabic = await save(await buildReportPdf(g50(), context({ companyName: "شركة وهران للتوزيع", period: "مارس 2026" }), diskFonts), "arabic.pdf");
    const fonts = execFileSync("pdffonts", [arabic], { encoding: "utf8" });
    expect(fonts).toMatch(/DejaVuSans\s+CID TrueType\s+Identity-H\s+yes/);
    expect(fonts).toContain("Helvetica");
  });
});

describe("income statement lines in their group's direction", () => {
  // 603 stock variation credited 12,500.50 and 626 at -5 are contrary balances of their charge groups.
  const contrary = (): Statement => ({
    ...tcr(),
    report_type: "TCR",
    data: [
      { section: "Ventes et produits attachés", color: "#22c55e", cls: 7, rows: [{ num: "700", label: "Ventes", montant_n: 60000, montant_n1: 0 }] },
      {
        section: "Achats consommés",
        color: "#f97316",
        cls: 6,
        rows: [
          { num: "600", label: "Achats", montant_n: 55006, montant_n1: 0 },
          { num: "603", label: "Variation des stocks", montant_n: -12500.5, montant_n1: 0 },
        ],
      },
      { section: "Autres services extérieurs", color: "#c2410c", cls: 6, rows: [{ num: "626", label: "Frais postaux", montant_n: -5, montant_n1: 0 }] },
    ],
  });
  const expected = [/603 +Variation des stocks +\(12 500,50\)/, /626 +Frais postaux +\(5,00\)/, /TOTAL CHARGES +42 500,50/];

  it("draws a contrary balance between parentheses in the PDF, so the lines add up to the total", async () => {
    const text = execFileSync("pdftotext", ["-layout", await save(await buildReportPdf(contrary(), context()), "tcr-contrary.pdf"), "-"], { encoding: "utf8" });
    for (const pattern of expected) expect(text).toMatch(pattern);
  });

  it("writes a contrary balance between parentheses in the Word file", async () => {
    const { xml } = await documentXml(contrary());
    const rows = [...xml.getElementsByTagName("w:tr")].map((row) => [...row.getElementsByTagName("w:tc")].map((cell) => cell.textContent!.replace(/[\u202f\u00a0]/g, " ")).join(" "));
    for (const pattern of expected) expect(rows.some((row) => pattern.test(row))).toBe(true);
  });
});
