// Third parties: the list of one type, the proposed reference and the bodies sent.
import type { Tier, TierCreateBody, TierTypeBody } from "../../stores";
import { contains, numericCompare, searchNeedle } from "./text";

export function tierRows(tiers: readonly Tier[], typeId: string | null, search: string): Tier[] {
  if (typeId === null) return [];
  const needle = searchNeedle(search);
  return tiers
    .filter((t) => t.tier_type_id === typeId)
    .sort((a, b) => numericCompare(a.ref_code, b.ref_code))
    .filter((t) => needle === null || t.ref_code.includes(needle) || contains(t.name, needle) || (t.account_num ?? "").includes(needle));
}

/** The largest reference that starts with digits, plus one, at least three digits: 001, 006, 013, 1000. */
export function nextRef(refs: readonly string[]): string {
  let max = 0;
  for (const ref of refs) {
    const digits = /^\d+/.exec(ref);
    if (digits) max = Math.max(max, Number(digits[0]));
  }
  return String(max + 1).padStart(3, "0");
}

export const refTaken = (refs: readonly string[], ref: string): boolean => refs.includes(ref);

export interface TierTypeForm {
  code: string;
  name: string;
  name_ar: string;
  color: string;
  default_account: string;
}

export const tierTypeFormReady = (form: TierTypeForm): boolean => form.code.trim().length >= 2 && form.name.trim().length >= 2;

export function tierTypeBody(form: TierTypeForm): TierTypeBody {
  const nameAr = form.name_ar.trim();
  return {
    code: form.code.trim().toUpperCase(),
    name: form.name.trim(),
    ...(nameAr ? { name_ar: nameAr } : {}),
    color: form.color,
    default_account: form.default_account.trim() || "486",
  };
}

export type TierForm = Record<"name" | "name_ar" | "nif" | "nis" | "rc" | "phone" | "email" | "wilaya" | "address", string>;

export function tierBody(ref: string, typeId: string, form: TierForm): TierCreateBody {
  const body: TierCreateBody = { ref_code: ref, name: form.name.trim(), tier_type_id: typeId, is_active: true };
  for (const key of ["name_ar", "nif", "nis", "rc", "phone", "email", "wilaya", "address"] as const) {
    const value = form[key].trim();
    if (value) body[key] = value;
  }
  return body;
}

export const digitsOnly = (text: string, max: number): string => text.replace(/\D/g, "").slice(0, max);
