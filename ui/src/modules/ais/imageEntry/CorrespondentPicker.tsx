// The supplier box of the result editor: a search list over the offered third parties.
import { useEffect, useRef, useState } from "react";
import { searchCorrespondents, tint, typeColour } from "./correspondentRules";
import type { Tier, TierType } from "../stores";
import { COLOURS } from "../../../kit/tokens";

interface Props {
  choices: Tier[];
  chosen: Tier;
  fallbackType: TierType;
  tierTypes: TierType[];
  onChoose: (id: string) => void;
}

const CLOSE_AFTER_BLUR_MS = 160;

export function CorrespondentPicker({ choices, chosen, fallbackType, tierTypes, onChoose }: Props) {
  const [open, setOpen] = useState(false);
  const [focused, setFocused] = useState(false);
  const [search, setSearch] = useState("");
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);

  const typeOf = (tier: Tier) => tierTypes.find((type) => type.id === tier.tier_type_id) ?? fallbackType;
  const colour = typeColour(tierTypes, chosen.tier_type_id, fallbackType);
  const code = (typeOf(chosen).code ?? "").slice(0, 3) || "?";

  return (
    <div className="ie-picker">
      <div className="ie-picker-box">
        <span className="ie-type-badge" style={{ color: colour, background: tint(colour) }}>
          {code}
        </span>
        <input
          aria-label="Correspondant"
          value={focused ? search : chosen.name}
          onFocus={() => {
            clearTimeout(timer.current);
            setFocused(true);
            setOpen(true);
            setSearch("");
          }}
          onClick={() => setOpen(true)}
          onChange={(event) => setSearch(event.target.value)}
          onBlur={() => {
            setFocused(false);
            timer.current = setTimeout(() => {
              setOpen(false);
              setSearch("");
            }, CLOSE_AFTER_BLUR_MS);
          }}
        />
        <span className="ie-picker-account">{chosen.account_num ?? ""}</span>
        {!focused && <span className="ie-bang">!</span>}
      </div>
      {open && (
        <ul className="ie-picker-list" role="listbox">
          {searchCorrespondents(choices, search).map((tier) => {
            const rowColour = typeOf(tier).color ?? COLOURS.muted;
            return (
              <li
                key={tier.id}
                role="option"
                aria-selected={tier.id === chosen.id}
                onPointerDown={(event) => {
                  event.preventDefault();
                  onChoose(tier.id);
                  setOpen(false);
                }}
              >
                <span className="ie-ref-tile" style={{ color: COLOURS.surface, background: rowColour }}>
                  {tier.ref_code.slice(0, 3)}
                </span>
                <span className="ie-picker-name">{tier.name}</span>
                <span className="ie-picker-account">{tier.account_num ?? ""}</span>
                {tier.id === chosen.id && <span>✓</span>}
              </li>
            );
          })}
        </ul>
      )}
    </div>
  );
}
