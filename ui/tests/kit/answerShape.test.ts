// @vitest-environment node
import { check, isId, isNumber, isString, listOf, optional, readAnswer, readList, record, UNREADABLE_ANSWER, UnreadableAnswer } from "../../src/kit/answerShape";

interface Row {
  id: string | number;
  label: string;
  note?: string | null;
  lines: { amount: number }[];
}

const isRow = record<Row>({ id: isId, label: isString, note: optional(isString), lines: listOf(record({ amount: isNumber })) });
const isPage = record<{ data: Row[] }>({ data: listOf(isRow) });
const row = (extra: object = {}) => ({ id: 1, label: "Vente", lines: [{ amount: 10 }], ...extra });

describe("an answer's shape", () => {
  it.each<[string, unknown]>([
    ["a list that is a text", { data: "oops" }],
    ["null", null],
    ["a number", 42],
    ["a text", "<html>"],
    ["a list where an object is read", [row()]],
    ["the list missing", {}],
    ["a row missing a field", { data: [{ id: 1, lines: [] }] }],
    ["a row of the wrong type", { data: ["Vente"] }],
    ["a field of the wrong type", { data: [row({ label: 7 })] }],
    ["a nested element of the wrong type", { data: [row({ lines: [{ amount: "ten" }] })] }],
    ["an id that is an object", { data: [row({ id: { n: 1 } })] }],
  ])("%s is refused, with where it went wrong", (_case, answer) => {
    const reading = check(answer, isPage, "entries");
    expect(reading).toEqual({ ok: false, error: expect.stringMatching(/^entries: .* does not have the expected shape$/) });
    expect(() => readAnswer(answer, isPage, "entries")).toThrow(UNREADABLE_ANSWER);
  });

  it.each<[string, unknown]>([
    ["rows with text and number ids", { data: [row(), row({ id: "b2" })] }],
    ["an optional field left out, null or set", { data: [row(), row({ note: null }), row({ note: "x" })] }],
    ["fields no screen reads", { data: [row({ extra: [1, 2] })], total: 1 }],
    ["no rows", { data: [] }],
  ])("%s is read as it came", (_case, answer) => {
    expect(readAnswer(answer, isPage, "entries")).toBe(answer);
  });

  it("reads a list bare or under its field, and says which failed", () => {
    expect(readList([row()], isRow, "rows")).toEqual([row()]);
    expect(readList({ accounts: [row()] }, isRow, "balance", "accounts")).toEqual([row()]);
    const failure = (() => {
      try {
        readList({ accounts: "oops" }, isRow, "balance", "accounts");
      } catch (err) {
        return err;
      }
    })();
    expect(failure).toBeInstanceOf(UnreadableAnswer);
    expect(failure).toMatchObject({ message: UNREADABLE_ANSWER, detail: "balance.accounts: a string does not have the expected shape" });
  });
});
