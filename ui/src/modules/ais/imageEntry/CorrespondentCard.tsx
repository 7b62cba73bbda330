import { confidenceLook, tint } from "./correspondentRules";
import type { Tier, TierType } from "../stores";
import { COLOURS } from "../../../kit/tokens";

interface Props {
  tier: Tier;
  tierType: TierType;
  confidence?: number;
  compact?: boolean;
}

export function CorrespondentCard({ tier, tierType, confidence, compact }: Props) {
  const colour = tierType.color ?? COLOURS.muted;
  const details = (
    [
      ["NIF", tier.nif],
      ["RC", tier.rc],
      ["Tél", tier.phone],
      ["Wilaya", tier.wilaya],
      ["Email", tier.email],
    ] as const
  ).filter(([, value]) => value);
  const look = confidence === undefined ? null : confidenceLook(confidence);
  return (
    <div className="ie-card" style={{ borderLeft: `3px solid ${colour}` }} data-testid="correspondent-card">
      <div className="ie-card-head">
        <span className="ie-tile" style={{ color: colour, background: tint(colour) }}>
          {tier.name.charAt(0).toUpperCase()}
        </span>
        <div className="ie-card-names">
          <strong>{tier.name}</strong>
          <span>
            <span style={{ color: colour, textTransform: "uppercase" }}>{tierType.name}</span> · {tier.account_num ?? ""}
          </span>
        </div>
        {look && confidence !== undefined && (
          <span
            className="ie-confidence"
            data-testid="confidence"
            style={{ color: look.color, background: look.background, border: `1px solid ${look.border}` }}
          >
            {Math.round(confidence * 100)}%
          </span>
        )}
      </div>
      {!compact && details.length > 0 && (
        <dl className="ie-card-details">
          {details.map(([label, value]) => (
            <div key={label}>
              <dt>{label}</dt>
              <dd>{value}</dd>
            </div>
          ))}
        </dl>
      )}
    </div>
  );
}
