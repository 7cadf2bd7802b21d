// The web platform's script interface as the game's page sees it, standing in for the
// platform's own on this page: ads, purchases and prices, the player's cloud data, the
// language, the review dialogue, game-ready and the analytics counter. What the platform
// keeps for the player (owned products, cloud data) lives in localStorage, so it outlasts
// a reload as it would on the platform.
//
// The game calls spellreelPage.<request>(...) and is answered through its exported
// spellreel_page_answer("Component.Method", text, number). Query parameters change the
// answers, for tests:
//   lang=ru|en|tr          the language reported (default: the browser's)
//   payments=0             payments unavailable
//   prices=sandbox         every product priced "0", as in a store's test mode
//   rewarded=A,B,...       the rewarded ad's answers (default Opened,Rewarded,Closed)
//   interstitial=A,B,...   the interstitial's answers (default Opened,Closed)
//   answer=late            every answer half a second late
//   answer=twice           every answer sent twice
//   answer=reorder         the answers to one request in reverse order
//   answer=fail            every request fails
//   saves=stale            the saves are answered with the newest data and, two seconds
//                          later, once more with the data stored before it
(function () {
  var params = new URLSearchParams(location.search);
  var mode = params.get('answer') || '';
  var storeKey = 'spellreel-platform';

  function load() {
    try {
      return JSON.parse(localStorage.getItem(storeKey)) || {};
    } catch (e) {
      return {};
    }
  }
  var store = load();
  store.owned = store.owned || [];
  store.saves = store.saves || '';
  store.previousSaves = store.previousSaves || '';
  function keep() {
    localStorage.setItem(storeKey, JSON.stringify(store));
  }

  var page = (window.spellreelPage = {
    calls: [], // every request the game made: {name, args}
    events: [], // analytics: {counter, name, data}, data parsed from its JSON
    badEvents: [], // analytics whose data was not valid JSON
    gameReadyCount: 0,
    answersSent: [], // {target, text, number}
  });

  // Delivers one answer once the game can take it (its bridge is made during the first
  // frames: until then it says -1 and the answer waits).
  function deliver(target, text, number) {
    var game = window.Module;
    var result = game && game.ccall
      ? game.ccall('spellreel_page_answer', 'number', ['string', 'string', 'number'],
          [target, String(text), number | 0])
      : -1;
    if (result === -1) {
      setTimeout(function () { deliver(target, text, number); }, 50);
      return;
    }
    page.answersSent.push({ target: target, text: String(text), number: number | 0 });
  }
  // The answers to one request, each a [target, text, number], in order unless the mode
  // says otherwise.
  function answer(list) {
    if (mode === 'reorder') list = list.slice().reverse();
    var delay = mode === 'late' ? 500 : 30;
    list.forEach(function (a, i) {
      setTimeout(function () {
        deliver(a[0], a[1], a[2]);
        if (mode === 'twice') deliver(a[0], a[1], a[2]);
      }, delay * (i + 1));
    });
  }
  function record(name, args) {
    page.calls.push({ name: name, args: Array.prototype.slice.call(args) });
  }
  function actions(param, fallback) {
    var list = (params.get(param) || fallback).split(',');
    if (mode === 'fail') list = ['Failed', 'Closed'];
    return list;
  }

  var prices = params.get('prices') === 'sandbox'
    ? { no_ads: '0', test_consumable: '0' }
    : { no_ads: '99 ₽', test_consumable: '19 ₽' };
  function language() {
    var lang = params.get('lang') || (navigator.language || 'en').slice(0, 2);
    return lang.toLowerCase();
  }

  // The game's page interface is there: the platform reports itself ready.
  page.attached = function () {
    answer([
      ['YG_Sdk.HTML_OnLanguageReceived', language(), 0],
      ['YG_Sdk.HTML_OnSdkInitChecked', '', 1],
      ['YG_Purchases.HTML_OnPaymentsAvailableChecked', '', params.get('payments') === '0' ? 0 : 1],
      ['YG_Saves.HTML_OnPlayerInitChecked', '', 1],
    ]);
  };

  page.showInterstitial = function () {
    record('showInterstitial', arguments);
    answer(actions('interstitial', 'Opened,Closed').map(function (a) {
      return ['YG_Ads.HTML_OnInterstitialAction', a, 0];
    }));
  };
  page.showRewarded = function () {
    record('showRewarded', arguments);
    answer(actions('rewarded', 'Opened,Rewarded,Closed').map(function (a) {
      return ['YG_Ads.HTML_OnRewardedAction', a, 0];
    }));
  };
  page.purchase = function (productId) {
    record('purchase', arguments);
    var ok = mode !== 'fail' && params.get('payments') !== '0' && productId in prices;
    if (ok && store.owned.indexOf(productId) < 0) {
      store.owned.push(productId);
      keep();
    }
    answer([['YG_Purchases.HTML_OnPurchaseHandled', '', ok ? 1 : 0]]);
  };
  page.getPurchases = function () {
    record('getPurchases', arguments);
    answer([['YG_Purchases.HTML_OnPurchasesReceived', store.owned.join(','), 0]]);
  };
  page.getPrices = function () {
    record('getPrices', arguments);
    var text = Object.keys(prices).map(function (id) { return id + ',' + prices[id]; }).join(';');
    answer([['YG_Purchases.HTML_OnPricesReceived', text, 0]]);
  };
  page.consume = function (productId) {
    record('consume', arguments);
    var at = store.owned.indexOf(productId);
    if (at >= 0) {
      store.owned.splice(at, 1);
      keep();
    }
  };
  page.getSaves = function () {
    record('getSaves', arguments);
    answer([['YG_Saves.HTML_OnSavesReceived', store.saves, 0]]);
    // The older data comes once the game is well under way.
    var stale = store.previousSaves;
    if (params.get('saves') === 'stale')
      setTimeout(function () { deliver('YG_Saves.HTML_OnSavesReceived', stale, 0); }, 2000);
  };
  page.setSaves = function (data) {
    record('setSaves', arguments);
    var ok = mode !== 'fail';
    if (ok && data !== store.saves) {
      store.previousSaves = store.saves;
      store.saves = data;
      keep();
    }
    answer([['YG_Saves.HTML_OnSavesSent', '', ok ? 1 : 0]]);
  };
  page.requestReview = function () {
    record('requestReview', arguments);
    answer([['YG_Review.HTML_OnReviewOpened', '', 0], ['YG_Review.HTML_OnReviewClosed', '', 0]]);
  };
  page.reachGoal = function (counter, name, data) {
    record('reachGoal', arguments);
    try {
      page.events.push({ counter: Number(counter), name: name, data: data === '' ? null : JSON.parse(data) });
    } catch (e) {
      page.badEvents.push({ counter: Number(counter), name: name, data: data });
    }
  };
  page.gameReady = function () {
    record('gameReady', arguments);
    page.gameReadyCount += 1;
  };
})();
