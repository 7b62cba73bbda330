// Adds the journal screens' shared animations once per document (their faces come with the
// window's one font loader); removes nothing.
import { useStyleOnce } from "../../../shell/styles/useStyleOnce";
import { COLOURS } from "../../../kit/tokens";

export const AIS_KEYFRAMES_ID = "ais-kf";

const KEYFRAMES = `
@keyframes fadeUp { from { opacity: 0; transform: translateY(12px); } to { opacity: 1; transform: none; } }
@keyframes sfade { from { opacity: 0; transform: translateY(6px) scale(0.98); } to { opacity: 1; transform: none; } }
/* Filled backwards only: a kept end state would leave a transform that makes fixed layers inside relative to the box. */
.af { animation: fadeUp 0.4s ease backwards; }
.sf { animation: sfade 0.28s cubic-bezier(.22,1,.36,1) backwards; }
.csb::-webkit-scrollbar { width: 5px; height: 5px; }
.csb::-webkit-scrollbar-track { background: transparent; }
.csb::-webkit-scrollbar-thumb { background: ${COLOURS.faint}; border-radius: 3px; }
input[type=number]::-webkit-outer-spin-button, input[type=number]::-webkit-inner-spin-button { -webkit-appearance: none; margin: 0; }
input[type=number] { -moz-appearance: textfield; appearance: textfield; }
`;

export function AisAnimations() {
  useStyleOnce(AIS_KEYFRAMES_ID, KEYFRAMES);
  return null;
}
