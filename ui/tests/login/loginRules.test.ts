// @vitest-environment node
import {
  avatarInitials,
  keepsSavedText,
  pickerCompanies,
  PLACEHOLDER_COMPANY,
  signInMessage,
} from "../../src/login/loginRules";
import { company } from "./factories";

describe("keepsSavedText", () => {
  it.each([
    ["secret", "secret1", true],
    ["secret", "1secret", true],
    ["secret", "secre", true],
    ["secret", "ecret", true],
    ["secret", "sXcret", true],
    ["secret", "", false],
    ["secret", "x", false],
    ["secret", "zzzz", false],
    ["aa", "a", true],
  ])("%j edited to %j keeps saved text: %s", (before, after, expected) => {
    expect(keepsSavedText(before, after)).toBe(expected);
  });
});

describe("picker rules", () => {
  it("offers the placeholder company when the user has none", () => {
    expect(pickerCompanies([])).toEqual([PLACEHOLDER_COMPANY]);
    expect(PLACEHOLDER_COMPANY).toMatchObject({ id: "default", name: "My Company" });
    const list = [company("a"), company("b")];
    expect(pickerCompanies(list)).toBe(list);
  });

  it.each([
    ["amina", "AM"],
    ["x", "X"],
    ["", ""],
    ["élodie", "ÉL"],
  ])("initials of %j are %j", (name, initials) => {
    expect(avatarInitials(name)).toBe(initials);
  });
});

describe("signInMessage", () => {
  it.each([
    ["بيانات الاعتماد غير صحيحة", "بيانات الاعتماد غير صحيحة"],
    ["فشل تسجيل الدخول: 502 Bad Gateway", "فشل تسجيل الدخول: 502 Bad Gateway"],
    ["<html><body><h1>502 Bad Gateway</h1>\n<hr><center>nginx</center></body></html>", "502 Bad Gateway nginx"],
    ["a < b and c > d", "a < b and c > d"],
    ["cut <b", "cut"],
    ["  two\n\tlines\u0000 ", "two lines"],
    ["<br/>", "Authentication failed"],
    ["", "Authentication failed"],
  ])("%j shows as %j", (text, shown) => {
    expect(signInMessage(text)).toBe(shown);
  });

  it("keeps at most 300 characters of a long or huge text", () => {
    expect(signInMessage("x".repeat(300))).toBe("x".repeat(300));
    expect(signInMessage("ب".repeat(301))).toBe(`${"ب".repeat(299)}…`);
    const huge = `<html>${"<p>Bad Gateway</p>".repeat(3_000_000)}</html>`;
    const shown = signInMessage(huge);
    expect(Array.from(shown)).toHaveLength(300);
    expect(shown).not.toContain("<");
  });
});
