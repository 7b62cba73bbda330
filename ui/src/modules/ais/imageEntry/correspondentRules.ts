// The supplier choice of the result editor and the looks of a correspondent card.
import type { Tier, TierType } from "../stores";
import type { ExtractionResult } from "./types";
import { COLOURS } from "../../../kit/tokens";

/** Active company third parties of the result's supplier type, else the result's supplier alone. */
export function correspondentChoices(tiers: readonly Tier[], result: ExtractionResult): Tier[] {
  const ofType = tiers.filter((tier) => tier.is_active && tier.tier_type_id === result.correspondent_type.id);
  return ofType.length > 0 ? ofType : [result.correspondent];
}

export function chosenCorrespondent(choices: readonly Tier[], chosenId: string, result: ExtractionResult): Tier {
  return choices.find((tier) => tier.id === chosenId) ?? result.correspondent;
}

export function searchCorrespondents(choices: readonly Tier[], text: string): Tier[] {
  const needle = text.trim().toLowerCase();
  if (needle === "") return [...choices];
  return choices.filter((tier) => tier.name.toLowerCase().includes(needle) || tier.ref_code.toLowerCase().includes(needle));
}

export function typeColour(types: readonly TierType[], typeId: string, fallback: TierType): string {
  return types.find((type) => type.id === typeId)?.color ?? fallback.color ?? COLOURS.muted;
}

/** A light tint of a "#rrggbb" colour. */
export function tint(colour: string, alpha = 0.12): string {
  const match = /^#([0-9a-f]{6})$/i.exec(colour);
  if (!match) return COLOURS.grey100;
  const n = parseInt(match[1], 16);
  return `rgba(${(n >> 16) & 255}, ${(n >> 8) & 255}, ${n & 255}, ${alpha})`;
}

export interface ConfidenceLook {
  color: string;
  background: string;
  border: string;
}

export function confidenceLook(confidence: number): ConfidenceLook {
  if (confidence >= 0.85) return { color: COLOURS.green700, background: COLOURS.green50, border: COLOURS.green200 };
  if (confidence >= 0.65) return { color: COLOURS.amber700, background: COLOURS.amber50, border: COLOURS.amber200 };
  return { color: COLOURS.danger, background: COLOURS.dangerSurface, border: COLOURS.red200 };
}
