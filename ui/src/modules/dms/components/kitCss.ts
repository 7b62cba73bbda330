// The module's animations and shared classes, added once by DmsAnimations.
import { COLOURS, FONTS } from "../../../kit/tokens";

export const kitCss = `
@keyframes dms-pop-in { from { opacity: 0; transform: scale(.96) translateY(4px); } to { opacity: 1; transform: none; } }
@keyframes dms-fade-in { from { opacity: 0; } to { opacity: 1; } }
@keyframes dms-fade-up { from { opacity: 0; transform: translateY(8px); } to { opacity: 1; transform: none; } }
@keyframes dms-pulse { 0%, 100% { opacity: 1; } 50% { opacity: .45; } }
/* Filled backwards only: a kept end state would leave a transform that makes fixed layers inside relative to the box. */
.dms-pop-in { animation: dms-pop-in .22s ease-out backwards; }
.dms-fade-in { animation: dms-fade-in .2s ease-out both; }
.dms-fade-up { animation: dms-fade-up .3s ease-out backwards; }
.dms-pulse { animation: dms-pulse 1.4s ease-in-out infinite; }
.dms-scroll::-webkit-scrollbar { width: 4px; height: 4px; }
.dms-scroll::-webkit-scrollbar-thumb { background: ${COLOURS.grey300}; border-radius: 4px; }
.dms-row-hover:hover { background: #f9f9f7; }
.dms-card { transition: box-shadow .15s, transform .15s; }
.dms-card:hover { box-shadow: 0 4px 18px rgba(0,0,0,.07); transform: translateY(-1px); }
.dms-root, .dms-root button, .dms-root input, .dms-root select, .dms-root textarea { font-family: ${FONTS.display}; }
.dms-mono { font-family: ${FONTS.monoLight}; }
`;
