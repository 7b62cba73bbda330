export { default } from "../../books/balances/TrialBalancePage";
