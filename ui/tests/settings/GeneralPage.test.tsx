import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { i18n } from "../../src/shell/i18n";
import { GeneralPage } from "../../src/settings/screens/GeneralPage";

const languageSelect = () => screen.getByRole("combobox", { name: "Interface language" });

afterEach(async () => {
  localStorage.clear();
  await i18n.changeLanguage("en");
  document.documentElement.setAttribute("dir", "ltr");
  document.documentElement.setAttribute("lang", "en");
});

describe("General page language", () => {
  it("starts from the stored language, English when none", () => {
    render(<GeneralPage />);
    expect(languageSelect()).toHaveValue("en");
    expect(screen.getAllByRole("option").slice(0, 3).map((o) => o.textContent)).toEqual(["English", "Français", "العربية"]);
  });

  it("starts from a stored French", () => {
    localStorage.setItem("vesk_lang", "fr");
    render(<GeneralPage />);
    expect(languageSelect()).toHaveValue("fr");
  });

  it.each([
    ["ar", "rtl"],
    ["fr", "ltr"],
    ["en", "ltr"],
  ])("choosing %s switches the texts, stores the code and sets dir %s", async (code, dir) => {
    render(<GeneralPage />);
    await userEvent.selectOptions(languageSelect(), code);
    expect(i18n.language).toBe(code);
    expect(localStorage.getItem("vesk_lang")).toBe(code);
    expect(document.documentElement).toHaveAttribute("dir", dir);
    expect(document.documentElement).toHaveAttribute("lang", code);
  });

  it("turns back to left-to-right after Arabic", async () => {
    render(<GeneralPage />);
    await userEvent.selectOptions(languageSelect(), "ar");
    expect(document.documentElement).toHaveAttribute("dir", "rtl");
    await userEvent.selectOptions(languageSelect(), "en");
    expect(document.documentElement).toHaveAttribute("dir", "ltr");
    expect(localStorage.getItem("vesk_lang")).toBe("en");
  });
});
