// A record's name in the interface language, falling back to its French name, then "—".
import { useCallback } from "react";
import { useTranslation } from "react-i18next";

type Named = object | null | undefined;

export function localizedName(language: string | undefined, record: Named, field = "name"): string {
  if (!record) return "—";
  const lang = language || "en";
  const key = lang === "ar" ? `${field}_ar` : lang === "en" ? `${field}_en` : field;
  const fields = record as Record<string, unknown>;
  const text = (value: unknown) => (typeof value === "string" && value !== "" ? value : null);
  return text(fields[key]) ?? text(fields[field]) ?? "—";
}

export function useLocalizedName(): (record: Named, field?: string) => string {
  const { i18n } = useTranslation();
  const language = i18n.language;
  return useCallback((record: Named, field = "name") => localizedName(language, record, field), [language]);
}
