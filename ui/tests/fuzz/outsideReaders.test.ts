// Seeded property loops over the page's readers of bytes and answers from outside: REST answers,
// stored viewer records, workbooks, Word files and archives. Each loop is bounded in cases and time.
import * as XLSX from "@e965/xlsx";
import { strToU8, zipSync } from "fflate";
import { readTrialBalance } from "../../src/modules/ais/stores/trialBalanceAnswer";
import { MAX_UNPACKED_TOTAL, unpackEntries, withinUnpackLimits } from "../../src/modules/dms/lib/rawLimits";
import { workbookRows, workbookSheets } from "../../src/modules/dms/lib/workbookSheets";
import { wordToHtml } from "../../src/modules/dms/lib/wordToHtml";
import { readPipAuth, readPipPayload, readPipSettings } from "../../src/pip/rules/readRecords";
import { forCases, jsonValue, mutated } from "./seeded";

const BUDGET_MS = 8_000;

// Nothing a reader is given may add to what every object inherits.
const inherited = () => Object.getOwnPropertyNames(Object.prototype).join();
const before = inherited();
afterEach(() => expect(inherited()).toBe(before));

// An Error of any realm: under the test runner, Node's own errors come from outside the file's.
const expectError = (value: unknown) => expect(Object.prototype.toString.call(value), String(value)).toBe("[object Error]");

// A reader of bytes may refuse a file, with an Error; it never fails another way.
function refusedOrRead<T>(read: () => T): T | null {
  try {
    return read();
  } catch (error) {
    expectError(error);
    return null;
  }
}

describe("readers of REST answers and stored records", () => {
  it("read any JSON into their own shapes, or refuse an answer of another shape with an Error", async () => {
    await forCases(20_261_215, 20_000, BUDGET_MS, (random) => {
      const answer = jsonValue(random);
      const balance = refusedOrRead(() => readTrialBalance(answer));
      if (balance) {
        expect(Array.isArray(balance.accounts)).toBe(true);
        expect(typeof balance.is_balanced).toBe("boolean");
      }
      const payload = readPipPayload(answer);
      if (payload) {
        expect(new Set(payload.docs.map((doc) => doc.id)).size).toBe(payload.docs.length);
        for (const doc of payload.docs) expect(typeof doc.id).toBe("string");
        expect(typeof payload.token).toBe("string");
      }
      const auth = readPipAuth(answer);
      if (auth) expect(typeof auth.token).toBe("string");
      readPipSettings(answer);
    });
  });
});

function sampleWorkbook(): Uint8Array {
  const sheet = XLSX.utils.aoa_to_sheet([["Compte", "Libellé", "Débit"], ["411000", 'Client "Alpha"', 1250.5], ["512000", "Banque", 46096]]);
  sheet["!merges"] = [XLSX.utils.decode_range("A1:B1")];
  sheet["C3"]!.z = "dd/mm/yyyy";
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, sheet, "Grand livre");
  return new Uint8Array(XLSX.write(book, { type: "array", bookType: "xlsx", compression: true }) as ArrayBuffer);
}

function sampleWord(): Uint8Array {
  const rels = '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>';
  const body = '<w:p><w:r><w:t>Contrat</w:t></w:r></w:p><w:tbl><w:tr><w:tc><w:p><w:r><w:t>Montant</w:t></w:r></w:p></w:tc></w:tr></w:tbl>';
  const document = `<?xml version="1.0"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>${body}</w:body></w:document>`;
  return zipSync({ "_rels/.rels": strToU8(rels), "word/document.xml": strToU8(document) });
}

describe("readers of document bytes", () => {
  it("the unpack limits refuse or give entries within the cap", async () => {
    const zip = zipSync({ "a.xml": strToU8("<a>".repeat(2000)), "b/c.bin": new Uint8Array(4096).fill(7) });
    await forCases(7, 3_000, BUDGET_MS, (random) => {
      const bytes = mutated(random, zip);
      const entries = refusedOrRead(() => unpackEntries(bytes));
      if (entries) expect([...entries.values()].reduce((sum, entry) => sum + entry.length, 0)).toBeLessThanOrEqual(MAX_UNPACKED_TOTAL);
      refusedOrRead(() => withinUnpackLimits(bytes));
    });
  });

  it("the workbook readers refuse or give text cells only", async () => {
    const workbook = sampleWorkbook();
    await forCases(11, 2_000, BUDGET_MS, (random) => {
      const bytes = mutated(random, workbook);
      for (const sheet of refusedOrRead(() => workbookSheets(bytes)) ?? []) {
        expect(typeof sheet.name).toBe("string");
        for (const row of sheet.table?.rows ?? []) for (const cell of row) expect(typeof cell).toBe("string");
      }
      for (const sheet of refusedOrRead(() => workbookRows(bytes)) ?? []) for (const row of sheet.rows) for (const cell of row) expect(typeof cell).toBe("string");
    });
  });

  it("the Word reader refuses or gives HTML text", async () => {
    const word = sampleWord();
    await forCases(13, 1_000, BUDGET_MS, async (random) => {
      const bytes = mutated(random, word);
      const html = await wordToHtml(bytes.slice().buffer).catch((error: unknown) => {
        expectError(error);
        return "";
      });
      expect(typeof html).toBe("string");
    });
  });
});
