// The chart of accounts: groups by class, the new-account checks and the bodies sent.
import type { Account, AccountCreateBody, AccountUpdateBody, TierType } from "../../stores";
import { contains, numericCompare, searchNeedle } from "./text";
import { COLOURS } from "../../../../kit/tokens";

export interface AccountGroup {
  cls: number;
  accounts: Account[];
}

export const classOf = (num: string): number => Number(num.charAt(0));

export function deriveAccountGroups(accounts: readonly Account[], chosenClass: number | null, search: string): AccountGroup[] {
  const needle = searchNeedle(search);
  const kept = [...accounts]
    .sort((a, b) => numericCompare(a.num, b.num))
    .filter((a) => chosenClass === null || classOf(a.num) === chosenClass)
    .filter(
      (a) =>
        needle === null ||
        a.num.includes(needle) ||
        contains(a.name, needle) ||
        contains(a.name_ar, needle) ||
        contains(a.name_en, needle),
    );
  const groups = new Map<number, Account[]>();
  for (const a of kept) groups.set(classOf(a.num), [...(groups.get(classOf(a.num)) ?? []), a]);
  return [...groups.entries()].sort(([x], [y]) => x - y).map(([cls, list]) => ({ cls, accounts: list }));
}

export type NewAccountError = { key: "invalidNum" } | { key: "exists"; num: string } | { key: "nameRequired" };

export function checkNewAccount(num: string, name: string, accounts: readonly Account[]): NewAccountError | null {
  if (!/^\d+$/.test(num)) return { key: "invalidNum" };
  if (accounts.some((a) => a.num === num)) return { key: "exists", num };
  if (name.trim() === "") return { key: "nameRequired" };
  return null;
}

const orNull = (text: string | null | undefined) => (text ? text : null);
const listOrNull = (ids: readonly string[] | null | undefined) => (ids && ids.length ? [...ids] : null);

export function accountCreateBody(form: { num: string; name: string; name_ar: string; name_en: string; tier_types: string[] }): AccountCreateBody {
  return { num: form.num, name: form.name, name_ar: orNull(form.name_ar), name_en: orNull(form.name_en), tier_types: listOrNull(form.tier_types) };
}

export function accountUpdateBody(copy: Account): AccountUpdateBody {
  return { name: copy.name, name_ar: orNull(copy.name_ar), name_en: orNull(copy.name_en), tier_types: listOrNull(copy.tier_types) };
}

export function accountDiffers(copy: Account, original: Account): boolean {
  if (copy.name !== original.name || copy.name_ar !== original.name_ar || copy.name_en !== original.name_en) return true;
  const a = copy.tier_types ?? [];
  const b = original.tier_types ?? [];
  return a.length !== b.length || a.some((id, i) => id !== b[i]);
}

/** Unlinks a linked type, else links it at the end. */
export function toggleId(ids: readonly string[] | null | undefined, id: string): string[] {
  const list = ids ?? [];
  return list.includes(id) ? list.filter((x) => x !== id) : [...list, id];
}

export interface OfferedTierType {
  id: string;
  name: string;
  color: string;
  sample: boolean;
}

export const SAMPLE_TIER_GROUPS: readonly { id: string; name: string; color: string }[] = [
  { id: "buyers", name: "Clients", color: COLOURS.blue600 },
  { id: "sellers", name: "Fournisseurs", color: COLOURS.warning },
  { id: "employees", name: "Salariés", color: COLOURS.violet600 },
  { id: "banks", name: "Banques", color: COLOURS.success },
  { id: "tax", name: "Adm. fiscales", color: COLOURS.danger },
];

/** The company's types; while none is loaded, the sample groups, shown but never chosen or sent. */
export function offeredTierTypes(types: readonly TierType[]): OfferedTierType[] {
  if (types.length === 0) return SAMPLE_TIER_GROUPS.map((g) => ({ ...g, sample: true }));
  return types.map((t) => ({ id: t.id, name: t.name, color: t.color ?? COLOURS.faint, sample: false }));
}
